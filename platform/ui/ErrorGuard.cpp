#include "platform/ui/ErrorGuard.h"

#include "platform/ui/MessageBox.h"

#include <QGuiApplication>

namespace ErrorGuard {

void ShowError(const QString& message, QWidget* parent, const QString& detail) noexcept
{
    try {
        MessageBox::Show(message, QGuiApplication::applicationDisplayName(), MessageBox::Buttons::Ok,
                         MessageBox::Icon::Error, parent, detail);
    } catch (...) {
        // Showing the error failed as well (out of memory, no display): there is
        // nothing left to tell the user with, and the handler must still return.
    }
}

} // namespace ErrorGuard
