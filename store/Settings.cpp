#include "store/Settings.h"

#include "store/PasswordHash.h"

#include <algorithm>

#include <QList>
#include <QtGlobal>

namespace {

QString fromEnvironment(const char* name, const QString& fallback)
{
    if (qEnvironmentVariableIsSet(name)) {
        return qEnvironmentVariable(name);
    }
    return fallback;
}

} // namespace

namespace Settings {

QString DatabasePassword()
{
    return fromEnvironment("TRAINER_DB_PASSWORD", DefaultDatabasePassword);
}

QString QuestionTextKey()
{
    QString key = fromEnvironment("TRAINER_TEXT_KEY", DefaultQuestionTextKey);
    if (key.isEmpty()) {
        key = DefaultQuestionTextKey;
    }
    CheckQuestionTextKey(key);
    return key;
}

void CheckQuestionTextKey(const QString& key)
{
    if (key.isEmpty()) {
        throw ESettingError(QStringLiteral("The question-text key (TRAINER_TEXT_KEY) is empty."));
    }
    for (const char32_t point : key.toUcs4()) {
        if (point == 0 || point > 0xFF) {
            const QString character = point == 0 ? QString() : QString::fromUcs4(&point, 1);
            throw ESettingError(
                QStringLiteral("The question-text key (TRAINER_TEXT_KEY) holds the character '%1' (U+%2); "
                               "only characters from U+0001 to U+00FF can be used.")
                    .arg(character, QStringLiteral("%1").arg(point, 4, 16, QLatin1Char('0')).toUpper()));
        }
    }
}

int PasswordWorkFactor()
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue("TRAINER_PASSWORD_ITERATIONS", &ok);
    if (!ok) {
        return PasswordHash::DefaultIterations;
    }
    return std::max(value, PasswordHash::MinimumIterations);
}

} // namespace Settings
