#pragma once

#include "shell/RunWindowDriver.h"

class TfrmKaoShi;

// Runs in the mock-exam window: an exam on a chosen paper or a random exam
// from the exam page's start buttons, and the review commands of the exam
// result page.
class ExamRunDriver : public RunWindowDriver
{
public:
    // The loader a fresh exam uses: the chosen paper or a random draw from
    // the whole course.
    enum class Paper { Chosen, Random };

    explicit ExamRunDriver(TfrmKaoShi& window, Paper paper = Paper::Chosen);

    RunContract& Run() override;
    QWidget* Window() override;
    std::function<void()> KeepSettings() override;
    bool Load() override;
    void StartTimer() override;
    void BeforeRunId() override;
    bool AnswerPanelShown() const override;
    void ShowAnswerPanel() override;
    void ShowItem() override;
    void BeforeReviewShow() override;
    int ShowModal() override;

private:
    TfrmKaoShi& m_window;
    Paper m_paper;
};
