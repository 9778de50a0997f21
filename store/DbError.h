#pragma once

#include "platform/UserError.h"

#include <QString>

// Every failure of the database: the file, the key, a statement or a column.
// Its text says in the program's own language what happened and what to do;
// its detail keeps the engine's report (naming the file, statement or column)
// for whoever must fix it.
class EDatabaseError : public EUserError
{
public:
    // engineCode is the engine's result code (SQLITE_BUSY, SQLITE_FULL ...),
    // which chooses the text; detail is the engine's report. file is the
    // bank's path: the text names it, or its folder, where the fault lies there.
    EDatabaseError(int engineCode, const QString& detail, const QString& file = QString());
    // A message written whole by the code that raises it.
    explicit EDatabaseError(const QString& message, const QString& detail = QString())
        : EUserError(message, detail)
    {
    }
    QString Message() const { return QString::fromStdString(what()); }
};
