#pragma once

#include <QString>

#include <functional>

class ResultPage;
class RunWindowDriver;

// The one calling order of the main window for starting and reviewing runs in
// either run window. The page that starts a run hands Start what writes the
// run's settings (mode, names, counts, fonts, captions).
namespace RunLauncher {

// When a fresh run's result page is shown: after every practice-window run,
// after an exam only when it ended with a hand-in (modal result Accepted).
enum class ResultWhen { Always, Accepted };

// Writes the run's settings, loads the run, takes the start time, starts the
// window's timer, takes the run id, shows the window modally and then shows
// the result page (or, when the run ended without a result, withdraws it).
// False, with nothing started and the result page as it was, when the window
// refused to load the run or the run holds no question (the notice
// "没有试题！"). A load that raises changes nothing: ItemList, the run fields
// and the window's settings are put back as the last run left them, and the
// error goes on to the caller.
bool Start(RunWindowDriver& window, ResultPage& result, ResultWhen when,
           const std::function<void()>& writeSettings = {});

// The index of the first entry a review in mode opens at: 0 for "view" and
// "new", the first entry the mode's filter stops at for "error" and
// "notfinish", -1 when there is none (for every mode when ItemList is empty).
int FirstReviewIndex(const QString& mode);

// A review command on the run ItemList holds: the mode, the first entry (or
// the notice "没有错题！" / "没有未完成题！", or "没有试题！" when a refused
// start has left ItemList empty, and nothing else), the answer
// panel for "view", cleared answers for "new", then the window modally and
// the result page again, whatever the modal result. The run id and start
// time stay and no timer starts. False when the notice stopped it.
bool Review(RunWindowDriver& window, const QString& mode, ResultPage& result);

} // namespace RunLauncher
