#pragma once

#include <functional>

struct RunContract;
class QWidget;

// What the main window does to a run window when it starts or reviews a run,
// one operation per step of the calling order (see RunLauncher). Each run
// window has its own driver; the steps where the windows differ are the
// window's own.
class RunWindowDriver
{
public:
    virtual ~RunWindowDriver() = default;

    virtual RunContract& Run() = 0;
    // The window, as the parent of the notices of a review command.
    virtual QWidget* Window() = 0;

    // Called before a start writes its settings: keeps what the start may
    // change in the window, beyond the run fields, before its run has loaded
    // (the window's own fields, fonts and captions), and returns what puts
    // it back as it is now. Empty when there is nothing of the kind.
    virtual std::function<void()> KeepSettings() { return {}; }
    // Loads ItemList for the fresh run and shows its first entry. False when
    // the window refused the run (it has told the user why).
    virtual bool Load() = 0;
    // Right after the start time is taken: the practice window's auto-advance.
    virtual void AfterStartTime() { }
    virtual void StartTimer() = 0;
    // Before the run id is taken: the exam window opens maximized.
    virtual void BeforeRunId() { }

    virtual bool AnswerPanelShown() const = 0;
    // Opens the answer panel through its toggle.
    virtual void ShowAnswerPanel() = 0;
    virtual void ShowItem() = 0;
    // Before a review run is shown: the practice window restarts its
    // auto-advance count, the exam window skips its introduction screens.
    virtual void BeforeReviewShow() = 0;

    // Shows the window modally; its modal result.
    virtual int ShowModal() = 0;
};
