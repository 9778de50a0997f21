#pragma once

#include "shell/PageRunWindow.h"
#include "shell/TypeCountLabels.h"
#include "shell/TypeCounts.h"
#include "store/Records.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QPushButton;
class SetupChoice;
class SetupResult;
class TfrmZhangJie;

namespace Ui {
class PracticeSetupPage;
}

// The chapter-practice page of the main window (PanelZJLX): course and
// chapter choice with the chapter's counts, the settings of a chapter
// practice, the set-up of the essence and wrong-question reviews, and the
// practice result page gbRes with its review commands. Every run goes to the
// chapter-practice window frmZhangJie.
class PracticeSetupPage : public QWidget
{
    Q_OBJECT

public:
    explicit PracticeSetupPage(QWidget* parent = nullptr);
    ~PracticeSetupPage() override;

    // The practice window the page drives; frmZhangJie when none is set.
    void SetPracticeWindow(TfrmZhangJie* window);

    // What the main window's creation does for this page: both auto-advance
    // seconds fields start at 500.
    void FormCreate();
    // What the top-bar button "章节练习" does for this page once the page is in
    // front: resets the page and loads the course list.
    void Open();

    // Shows the practice result page from the practice window's result fields.
    void ShowResultZJ();

    // The chapter buttons in list order (the page creates and deletes them).
    const std::vector<QPushButton*>& ChapterButtons() const;

public slots:
    void cbKeChengChange();
    void cbKeChengSelect();
    void sbZhangJieClick();
    void cbZhangJieAllClick();
    void seZiTiDaXiaoChange();
    void seJHCT_fontsizeChange();
    void sbKaiShiLianXiClick();
    void SpeedButton24Click(); // 精华试题
    void SpeedButton27Click(); // 错题复习
    void SpeedButton28Click(); // 确定 on the wrong-question date panel
    void SpeedButton29Click(); // 取消 on the wrong-question date panel
    void sbJHCTKaiShiLianXiClick();
    void SpeedButton14Click(); // 查看所有答案
    void SpeedButton15Click(); // 查看错题
    void SpeedButton17Click(); // 未做题目
    void SpeedButton18Click(); // 重新练习

    void SelectZhangJie(const QString& KeCheng_ID, const QString& ZhangJie_ID);

private:
    TfrmZhangJie& window() const { return m_window.Get(); }
    void applyLook();
    void connectHandlers();
    TypeCountLabels chapterCountLabels() const;
    // The chapter's counts in their labels and count fields (all zero while
    // no chapter is chosen).
    void showChapterCounts(const TypeCounts& counts);
    void showReviewCounts(const TypeCounts& counts);
    void writeSummaryCaptions(const TypeCounts& counts);
    // Runs the practice: its settings are writeOwn's fields of the start
    // (the mode or the review range), then the counts, the font size and the
    // summary captions; autoAdvance and seconds: the start's speed control.
    void startRun(const TypeCounts& counts, int fontSize, bool autoAdvance, int seconds,
                  const std::function<void()>& writeOwn);

    std::unique_ptr<Ui::PracticeSetupPage> m_ui;
    PageRunWindow<TfrmZhangJie> m_window;
    // The course and the chapter buttons of the course shown.
    std::unique_ptr<SetupChoice> m_choice;
    std::unique_ptr<SetupResult> m_result;
    // Counts of the chosen chapter and of the review set up last, kept as
    // numbers rather than read back from their labels.
    TypeCounts m_chapterCounts;
    TypeCounts m_reviewCounts;
};
