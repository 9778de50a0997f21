#include "practice/RunWindowBase.h"

#include "platform/ui/ErrorGuard.h"
#include "practice/rules/RunContract.h"

#include <QCloseEvent>
#include <QResizeEvent>
#include <QShowEvent>

RunWindowBase::RunWindowBase(QWidget* parent)
    : QDialog(parent)
{
}

void RunWindowBase::FormResize()
{
    ErrorGuard::Run(this, [this] { ReSize(); });
}

void RunWindowBase::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window brought back from being minimized is shown again by the system
    // (a spontaneous show): that is no new showing of a run, which goes on as
    // the user left it (answers open, the exam on its screen).
    if (!event->spontaneous()) {
        FormShow();
    }
}

void RunWindowBase::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    FormResize();
}

void RunWindowBase::closeEvent(QCloseEvent* event)
{
    // The window only closes through done(), so that a run ends the way its
    // own commands end it.
    event->ignore();
    if (isHidden()) {
        FormClose();
        return;
    }
    closeBoxClicked();
}

void RunWindowBase::reject()
{
    if (isHidden()) {
        QDialog::reject();
        return;
    }
    escapePressed();
}

void RunWindowBase::done(int result)
{
    FormClose();
    QDialog::done(result);
}

void RunWindowBase::StoreRunEnd(RunContract& run, const std::function<QString(bool firstStore)>& store)
{
    run.Test_ID = store(!run.RowStored);
    run.RowStored = true;
}
