#pragma once

#include "shell/PageRunWindow.h"
#include "shell/TypeCounts.h"
#include "store/Records.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QPushButton;
class SetupChoice;
class SetupResult;
class TfrmKaoShi;

namespace Ui {
class ExamSetupPage;
}

// The mock-exam page of the main window (PanelKaoShi): course and paper
// choice with the paper's counts, the exam's font size, the start of an exam
// on the chosen paper or of a random exam from the whole course, and the exam
// result page gbKaoShi with its review commands. Every run goes to the
// mock-exam window frmKaoShi.
class ExamSetupPage : public QWidget
{
    Q_OBJECT

public:
    explicit ExamSetupPage(QWidget* parent = nullptr);
    ~ExamSetupPage() override;

    // The exam window the page drives; frmKaoShi when none is set.
    void SetExamWindow(TfrmKaoShi* window);

    // What the top-bar button "模拟考场" does for this page once the page is
    // in front: resets the page and loads the course list.
    void Open();

    // Shows the exam result page from the exam window's result fields.
    void ShowResultKS();

    // The paper buttons in list order (the page creates and deletes them).
    const std::vector<QPushButton*>& PaperButtons() const;

public slots:
    void cbKaoShiChange();
    void cbKaoShiSelect();
    void sbKaoShiClick();
    void seKSZiTiDaXiaoChange();
    void sbKaiShiKaoShiClick();
    void SpeedButton30Click(); // 随机考试
    void SpeedButton23Click(); // 查看所有答案
    void SpeedButton22Click(); // 查看错题
    void SpeedButton20Click(); // 未做题目
    void SpeedButton19Click(); // 重新练习

    void SelectKaoShi(const QString& KeCheng_ID, const QString& ZhangJie_ID);

private:
    TfrmKaoShi& window() const { return m_window.Get(); }
    void applyLook();
    void connectHandlers();
    void showCounts(const TypeCounts& counts);
    // Runs the exam: its settings are writePaper's course and paper fields,
    // then the mode, the counts and the fonts.
    void startExam(const TypeCounts& counts, bool random, const std::function<void()>& writePaper);

    std::unique_ptr<Ui::ExamSetupPage> m_ui;
    PageRunWindow<TfrmKaoShi> m_window;
    // The course and the paper buttons of the course shown.
    std::unique_ptr<SetupChoice> m_choice;
    std::unique_ptr<SetupResult> m_result;
    // The paper chosen last and its counts, kept as numbers rather than read
    // back from their labels.
    TZhangJie m_chosenPaper;
    TypeCounts m_paperCounts;
};
