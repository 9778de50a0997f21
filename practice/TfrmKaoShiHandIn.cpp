// The exam window's countdown and hand-in.

#include "practice/TfrmKaoShi.h"

#include "platform/Clock.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/MessageBox.h"
#include "practice/KeMuPicker.h"
#include "practice/rules/HandInRules.h"
#include "store/Codes.h"
#include "store/DataModule.h"
#include "store/Globals.h"
#include "ui_TfrmKaoShi.h"

#include <QTimer>

void TfrmKaoShi::Timer1Timer()
{
    // The tick stops the countdown for its whole run, boxes included, so
    // ticks never nest.
    Timer1->stop();
    ErrorGuard::Run(this, [this] {
        const QDateTime now = Clock::Now();
        m_ui->lblLeftTime->setText(TimeLeftText(StartTime, now));
        // While a hand-in asks or stores, the tick only shows the time.
        if (m_handingIn) {
            return;
        }
        if (IsFiveMinuteWarning(StartTime, now)) {
            MessageBox::Show(FiveMinuteWarningText, QStringLiteral("提示"), MessageBox::Buttons::Ok,
                             MessageBox::Icon::None, this);
        }
        if (IsTimeUp(StartTime, now)) {
            EndEx();
        }
    });
    // A failed hand-in leaves the exam running; a closed window has no countdown.
    if (!m_ended) {
        Timer1->start();
    }
}

void TfrmKaoShi::sbEndExClick()
{
    ErrorGuard::Run(this, [this] {
        moveFocusAway();
        EndEx();
    });
}

void TfrmKaoShi::EndEx()
{
    if (m_handingIn) {
        return;
    }
    struct Busy
    {
        bool& flag;
        explicit Busy(bool& f)
            : flag(f)
        {
            flag = true;
        }
        ~Busy() { flag = false; }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;
    } busy(m_handingIn);

    // A subject chosen during or after the hand-in would be lost.
    m_picker->Close();

    const UnansweredCounts counts = CountUnanswered(ItemList);
    if (counts.CategoriesWithUnanswered() > 0
        && MessageBox::Show(UnansweredSummaryText(counts), UnansweredSummaryCaption, MessageBox::Buttons::YesNo,
                            MessageBox::Icon::None, this)
               != MessageBox::Result::Yes) {
        return;
    }
    if (MessageBox::Show(HandInConfirmText, HandInConfirmCaption, MessageBox::Buttons::YesNo, MessageBox::Icon::None,
                         this)
        != MessageBox::Result::Yes) {
        return;
    }
    const RunRules::RunTally tally = RunRules::TallyRun(ItemList);
    SetResults(tally);
    // Refused once, the exam goes on (the countdown asks again once the time
    // is up); refused again, the candidate may leave without saving, and the
    // result page then says that nothing was stored. A review of an exam left
    // so offers leaving at its first refusal.
    const bool closes = StoreRunEnd(*this, [&](bool firstStore) {
        return RunRules::StoreRunHistory(*DataModuleMain, tally, Test_ID, firstStore, StartTime, TestTypeMoNiKaoShi,
                                         KeChengName, ZhangJieName);
    });
    if (closes) {
        done(QDialog::Accepted);
    }
}
