#pragma once

#include "platform/UserError.h"

#include <QString>

#include <exception>
#include <utility>

class QWidget;

// The edge of every event handler. Qt cannot carry an exception through a
// signal, a slot or the event loop, so each handler runs its body through
// ErrorGuard::Run: an error raised inside (a database error, a list index
// out of range, a picture that cannot be read...) stops the handler there,
// its message is shown in an error box captioned with the application's
// name, and the program goes on. An error a user reads about (EUserError)
// shows its text, with its detail behind the box's details button.
namespace ErrorGuard {

// Shows message as an error, with detail (if any) on request; never throws.
void ShowError(const QString& message, QWidget* parent, const QString& detail = QString()) noexcept;

// Runs body; true when it ran to its end, false when it raised.
template <class Body>
bool Run(QWidget* parent, Body&& body) noexcept
{
    try {
        std::forward<Body>(body)();
        return true;
    } catch (const EUserError& e) {
        ShowError(e.Text(), parent, e.Detail());
    } catch (const std::exception& e) {
        ShowError(QString::fromUtf8(e.what()), parent);
    } catch (...) {
        ShowError(QStringLiteral("Unknown error"), parent);
    }
    return false;
}

} // namespace ErrorGuard
