#pragma once

#include "shell/RunWindowDriver.h"

class TfrmZhangJie;

// Runs in the chapter-practice window: chapter practice and the two reviews
// from their start buttons, and the review commands of the practice result page.
class PracticeRunDriver : public RunWindowDriver
{
public:
    // autoAdvance and seconds: the start button's speed control.
    explicit PracticeRunDriver(TfrmZhangJie& window, bool autoAdvance = false, int seconds = 0);

    RunContract& Run() override;
    QWidget* Window() override;
    std::function<void()> KeepSettings() override;
    bool Load() override;
    void AfterStartTime() override;
    void StartTimer() override;
    bool AnswerPanelShown() const override;
    void ShowAnswerPanel() override;
    void ShowItem() override;
    void BeforeReviewShow() override;
    int ShowModal() override;

private:
    TfrmZhangJie& m_window;
    bool m_autoAdvance;
    int m_seconds;
};
