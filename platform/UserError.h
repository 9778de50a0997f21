#pragma once

#include <QString>

#include <stdexcept>

// An error a user reads about. Text() says in the program's own language what
// happened and what to do; Detail() keeps the technical report (the file, the
// statement, the engine's own words) for whoever must fix it, which the error
// box shows only on request. what() holds both, the text first, for a tool
// that prints the error whole.
class EUserError : public std::runtime_error
{
public:
    EUserError(const QString& text, const QString& detail)
        : std::runtime_error((detail.isEmpty() ? text : text + QLatin1Char('\n') + detail).toStdString())
        , m_text(text)
        , m_detail(detail)
    {
    }

    const QString& Text() const { return m_text; }
    const QString& Detail() const { return m_detail; }

private:
    QString m_text;
    QString m_detail;
};
