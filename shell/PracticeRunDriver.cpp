#include "shell/PracticeRunDriver.h"

#include "practice/TfrmZhangJie.h"

PracticeRunDriver::PracticeRunDriver(TfrmZhangJie& window, bool autoAdvance, int seconds)
    : m_window(window)
    , m_autoAdvance(autoAdvance)
    , m_seconds(seconds)
{
}

RunContract& PracticeRunDriver::Run()
{
    return m_window;
}

QWidget* PracticeRunDriver::Window()
{
    return &m_window;
}

std::function<void()> PracticeRunDriver::KeepSettings()
{
    return m_window.KeepRunSettings();
}

bool PracticeRunDriver::Load()
{
    return m_window.InitItemList();
}

void PracticeRunDriver::AfterStartTime()
{
    if (m_autoAdvance) {
        m_window.QieHuan = true;
        m_window.QieHuaDiv = m_seconds;
        m_window.QieHuaCnt = 0;
    } else {
        // The seconds and the count keep what they held.
        m_window.QieHuan = false;
        m_window.SetQieHuanLeftCaption(QStringLiteral("----"));
    }
}

void PracticeRunDriver::StartTimer()
{
    m_window.StartTimer();
}

bool PracticeRunDriver::AnswerPanelShown() const
{
    return m_window.AnswerPanelShown();
}

void PracticeRunDriver::ShowAnswerPanel()
{
    m_window.ShowAnswerPanel();
}

void PracticeRunDriver::ShowItem()
{
    m_window.ShowItem();
}

void PracticeRunDriver::BeforeReviewShow()
{
    m_window.QieHuaCnt = 0;
}

int PracticeRunDriver::ShowModal()
{
    return m_window.exec();
}
