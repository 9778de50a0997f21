#pragma once

#include <QString>

#include <stdexcept>

// Every failure of the database: the file, the key, a statement or a column.
// The message names what failed so that the user (and a test) can tell.
class EDatabaseError : public std::runtime_error
{
public:
    explicit EDatabaseError(const QString& message)
        : std::runtime_error(message.toStdString())
    {
    }
    QString Message() const { return QString::fromStdString(what()); }
};
