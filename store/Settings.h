#pragma once

#include <QString>

// Secrets the program needs but does not hard-wire: each is read from the
// environment and falls back to the value the shipped bank was made with.
namespace Settings {

// TRAINER_DB_PASSWORD: the key of Data/sys.mdb.
QString DatabasePassword();
// TRAINER_TEXT_KEY: the key of the question-text scramble.
QString QuestionTextKey();

inline const QString DefaultDatabasePassword = QStringLiteral("题库数据只读访问，限本机内部用！");
inline const QString DefaultQuestionTextKey = QStringLiteral("HoPdLuKa");

} // namespace Settings
