#include "store/Settings.h"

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
    const QString key = fromEnvironment("TRAINER_TEXT_KEY", DefaultQuestionTextKey);
    return key.isEmpty() ? DefaultQuestionTextKey : key;
}

} // namespace Settings
