#include "platform/ui/WaitCursor.h"

#include <QCursor>
#include <QGuiApplication>
#include <QTimer>

WaitCursor::~WaitCursor()
{
    restore();
}

void WaitCursor::ShowUntilIdle()
{
    if (m_shown) {
        return;
    }
    m_shown = true;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    QTimer::singleShot(0, &m_context, [this] { restore(); });
}

void WaitCursor::restore()
{
    if (m_shown) {
        m_shown = false;
        QGuiApplication::restoreOverrideCursor();
    }
}
