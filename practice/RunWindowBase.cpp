#include "practice/RunWindowBase.h"

#include "platform/UserError.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/MessageBox.h"
#include "practice/rules/RunContract.h"
#include "store/DbError.h"

#include <QCloseEvent>
#include <QResizeEvent>
#include <QShowEvent>

RunWindowBase::RunWindowBase(const QString& endAction, QWidget* parent)
    : QDialog(parent)
    , m_endAction(endAction)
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
        m_storeRefused = false;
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

bool RunWindowBase::StoreRunEnd(RunContract& run, const std::function<QString(bool firstStore)>& store)
{
    try {
        run.Test_ID = store(!run.RowStored);
    } catch (const EDatabaseError& e) {
        // A run already left without saving has met the refusal and been
        // offered the way out: a review of it that is refused again goes
        // straight to the question, without the error and a second exit.
        if (!m_storeRefused && run.ResultStored) {
            m_storeRefused = true;
            // The candidate learns here that a further try offers the way
            // out, named as this window's own command names it.
            throw EUserError(e.Text()
                                 + QStringLiteral("\n再试一次仍不能保存时，可以选择不保存成绩而%1。").arg(m_endAction),
                             e.Detail());
        }
        // The bank's words in Chinese first, and the question last, right
        // above the buttons that answer it, asked with the command the hint
        // named; the engine's report behind the details button, as in every
        // error box.
        const QString question = e.Text() + QStringLiteral("\n\n成绩未能保存，仍要%1吗？").arg(m_endAction);
        if (MessageBox::Show(question, QStringLiteral("保存失败"), MessageBox::Buttons::YesNoDefaultNo,
                             MessageBox::Icon::Warning, this, e.Detail())
            != MessageBox::Result::Yes) {
            return false;
        }
        // The store was one change that the bank undid whole: nothing of the
        // run is in the bank, and a row stored by an earlier end stays.
        run.ResultStored = false;
        return true;
    }
    run.RowStored = true;
    run.ResultStored = true;
    return true;
}
