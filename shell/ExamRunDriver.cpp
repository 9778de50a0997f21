#include "shell/ExamRunDriver.h"

#include "practice/TfrmKaoShi.h"

#include <QScreen>

ExamRunDriver::ExamRunDriver(TfrmKaoShi& window, Paper paper)
    : m_window(window)
    , m_paper(paper)
{
}

RunContract& ExamRunDriver::Run()
{
    return m_window;
}

QWidget* ExamRunDriver::Window()
{
    return &m_window;
}

std::function<void()> ExamRunDriver::KeepSettings()
{
    return m_window.KeepRunSettings();
}

bool ExamRunDriver::Load()
{
    if (m_paper == Paper::Random) {
        m_window.InitSJItemList();
    } else {
        m_window.InitItemList();
    }
    m_window.InitKeMuList();
    // An exam takes whatever the paper or the course holds; it never refuses.
    return true;
}

void ExamRunDriver::StartTimer()
{
    m_window.StartTimer();
}

void ExamRunDriver::BeforeRunId()
{
    // The screen's whole work area first: a desktop without a window manager
    // ignores the maximized state, and the exam still fills the screen.
    if (const QScreen* screen = m_window.screen()) {
        m_window.setGeometry(screen->availableGeometry());
    }
    m_window.setWindowState(m_window.windowState() | Qt::WindowMaximized);
}

bool ExamRunDriver::AnswerPanelShown() const
{
    return m_window.AnswerPanelShown();
}

void ExamRunDriver::ShowAnswerPanel()
{
    m_window.ShowAnswerPanel();
}

void ExamRunDriver::ShowItem()
{
    m_window.ShowItem();
}

void ExamRunDriver::BeforeReviewShow()
{
    m_window.ShowExamScreen();
}

int ExamRunDriver::ShowModal()
{
    return m_window.exec();
}
