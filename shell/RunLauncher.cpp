#include "shell/RunLauncher.h"

#include "platform/Clock.h"
#include "platform/ui/MessageBox.h"
#include "practice/rules/RunContract.h"
#include "practice/rules/RunRules.h"
#include "shell/ResultPage.h"
#include "shell/RunWindowDriver.h"
#include "store/Codes.h"
#include "store/Globals.h"

#include <QDialog>

namespace RunLauncher {

namespace {

const QString NoQuestionsNotice = QStringLiteral("没有试题！");

// Writes the run's settings and loads the run. A load that raises (a bank
// whose rows cannot be read, part-way through a draw) changes nothing: the
// result page still shown describes the last run, and its commands review
// ItemList under the window's run id and names, so the entries, the run
// fields and the window's settings all go back to what that run left.
bool writeAndLoad(RunWindowDriver& window, const std::function<void()>& writeSettings)
{
    RunContract& run = window.Run();
    const RunContract lastRun = run;
    const std::function<void()> restoreSettings = window.KeepSettings();
    // The load fills an empty list while the last run's entries wait here;
    // they are released when the load has gone through.
    TStringList<TItem> lastItems;
    lastItems.Swap(ItemList);
    try {
        if (writeSettings) {
            writeSettings();
        }
        return window.Load();
    } catch (...) {
        ItemList.Swap(lastItems);
        run = lastRun;
        if (restoreSettings) {
            restoreSettings();
        }
        throw;
    }
}

} // namespace

bool Start(RunWindowDriver& window, ResultPage& result, ResultWhen when, const std::function<void()>& writeSettings)
{
    RunContract& run = window.Run();
    // A refused range, or a run that loaded no question at all (an empty
    // chapter or paper, a course without questions, a review with nothing in
    // its range), stops the start before the clock, the timer, the run id and
    // the window: nothing could be answered, and its end would store a
    // history row of zeros. The result page stays as it was.
    if (!writeAndLoad(window, writeSettings)) {
        return false;
    }
    if (ItemList.IsEmpty()) {
        MessageBox::Notice(NoQuestionsNotice, window.Window());
        return false;
    }
    run.StartTime = Clock::Now();
    window.AfterStartTime();
    window.StartTimer();
    window.BeforeRunId();
    run.Test_ID = Clock::Now().toString(TestIDFormat);
    // A new run: its first end claims a row of its own, also when an earlier
    // run took the same second, and nothing of its own has been refused yet,
    // so that its first refusal is the plain error again, not the question
    // an earlier run left without saving earned.
    run.RowStored = false;
    run.ResultStored = true;
    const int modalResult = window.ShowModal();
    if (when == ResultWhen::Always || modalResult == QDialog::Accepted) {
        result.Show(run);
    } else {
        result.Withdraw();
    }
    return true;
}

int FirstReviewIndex(const QString& mode)
{
    if (mode == LXModeView || mode == LXModeNew) {
        return ItemList.IsEmpty() ? -1 : 0;
    }
    bool (*stopsAt)(const TItem&) = mode == LXModeError ? RunRules::IsWronglyAnswered : RunRules::IsUnanswered;
    for (int i = 0; i < ItemList.Count(); ++i) {
        if (stopsAt(*ItemList.Objects(i))) {
            return i;
        }
    }
    return -1;
}

bool Review(RunWindowDriver& window, const QString& mode, ResultPage& result)
{
    RunContract& run = window.Run();
    run.LXMode = mode;
    run.Item_Index = FirstReviewIndex(mode);
    if (run.Item_Index < 0) {
        QString notice = NoQuestionsNotice;
        if (mode == LXModeError) {
            notice = QStringLiteral("没有错题！");
        } else if (mode == LXModeNotFinish) {
            notice = QStringLiteral("没有未完成题！");
        }
        MessageBox::Notice(notice, window.Window());
        return false;
    }
    if (mode == LXModeView && !window.AnswerPanelShown()) {
        window.ShowAnswerPanel();
    }
    if (mode == LXModeNew) {
        RunRules::ClearAnswers(ItemList);
    }
    window.ShowItem();
    window.BeforeReviewShow();
    window.ShowModal();
    result.Show(run);
    return true;
}

} // namespace RunLauncher
