#pragma once

#include <QString>

#include <stdexcept>

// A setting whose value the program cannot work with.
class ESettingError : public std::runtime_error
{
public:
    explicit ESettingError(const QString& message)
        : std::runtime_error(message.toStdString())
    {
    }
    QString Message() const { return QString::fromStdString(what()); }
};

// Secrets the program needs but does not hard-wire: each is read from the
// environment and falls back to the value the shipped bank was made with.
namespace Settings {

// TRAINER_DB_PASSWORD: the key of Data/sys.mdb.
QString DatabasePassword();
// TRAINER_TEXT_KEY: the key of the question-text scramble. Raises
// ESettingError for a key the stored form cannot use (see CheckQuestionTextKey).
QString QuestionTextKey();
// Every character of the scramble's key must lie in U+0001..U+00FF, so that
// each scrambled value is one pair of hex digits; raises ESettingError naming
// the first character that does not.
void CheckQuestionTextKey(const QString& key);

// TRAINER_PASSWORD_ITERATIONS: the work factor of new login password hashes
// (PasswordHash::DefaultIterations unless set; never below PasswordHash::MinimumIterations).
int PasswordWorkFactor();

inline const QString DefaultDatabasePassword = QStringLiteral("题库数据只读访问，限本机内部用！");
inline const QString DefaultQuestionTextKey = QStringLiteral("HoPdLuKa");

} // namespace Settings
