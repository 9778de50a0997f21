#pragma once

#include "shell/ShellServices.h"

#include <QMainWindow>
#include <QString>

#include <memory>

// The program's name: the caption of the main window and of every error box,
// also of those shown before the main window exists.
inline const QString ProgramTitle = QStringLiteral("会计从业资格考试题库训练系统");

class DocumentPage;
class ExamSetupPage;
class HistoryPage;
class PracticeSetupPage;

namespace Ui {
class TMainForm;
}

// The main window: the top bar with its six buttons, the stack of pages below
// it (one in front at a time) and the status bar. Closing it ends the program.
// Each page is a class of its own installed into its slot of the stack; the
// top-bar handlers do the page's opening work and bring it to the front.
class TMainForm : public QMainWindow
{
    Q_OBJECT

public:
    explicit TMainForm(ShellServices services = ShellServices::System(), QWidget* parent = nullptr);
    ~TMainForm() override;

    // The page in front (one of PanelMain, PanelZJLX, PanelKaoShi,
    // PanelKaoShiZhiNan, PanelXueXiJinJie, PanelHelp).
    QWidget* currentPage() const;

public slots:
    void SpeedButton1Click(); // 官网首页
    void SpeedButton3Click(); // 章节练习
    void SpeedButton4Click(); // 模拟考场
    void SpeedButton5Click(); // 考试指南
    void SpeedButton8Click(); // 学习进阶
    void SpeedButton9Click(); // 帮助中心

private:
    void FormCreate();
    void loadTopBarPictures();
    void applyLook();
    void createStatusPanels();
    // Puts page into the stack in place of the placeholder slot points at, under
    // the placeholder's object name, and points slot at it.
    void installPage(QWidget*& slot, QWidget* page);
    void showPage(QWidget* page);
    // Start page, page to the front, then the documents.
    void openDocumentPage(DocumentPage* page);

    std::unique_ptr<Ui::TMainForm> m_ui;
    ShellServices m_services;
    // The pages, owned by the page stack.
    DocumentPage* m_guidePage;
    DocumentPage* m_helpPage;
    HistoryPage* m_historyPage;
    PracticeSetupPage* m_practicePage;
    ExamSetupPage* m_examPage;
};

extern TMainForm* MainForm;
