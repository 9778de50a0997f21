#pragma once

#include "practice/OptionBoxes.h"
#include "practice/RunWindowBase.h"
#include "practice/rules/RunContract.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QTimer;
class TItem;

namespace Ui {
class TfrmZhangJie;
}

// The chapter-practice window: runs a chapter practice and the essence and
// wrong-question reviews over ItemList, one entry at a time. Created once and
// shown modally for every run; the main window writes the run fields below,
// calls InitItemList, starts the tick and reads the result fields when the
// window has closed. The few controls the main window sets have named methods
// below; every control keeps its object name.
class TfrmZhangJie : public RunWindowBase, public RunContract
{
    Q_OBJECT

public:
    explicit TfrmZhangJie(QWidget* parent = nullptr);
    ~TfrmZhangJie() override;

    // Run fields of the practice window alone (the shared ones come from RunContract).
    bool QieHuan = false;   // auto-advance on
    qint32 QieHuaDiv = 0;   // seconds per entry before auto-advance
    qint32 QieHuaCnt = 0;   // seconds counted on the entry shown
    qint32 JHCT_Select = 0; // 1-based number of the last review question kept
    qint32 JHCT_Start = 0;  // 1-based number of the first review question kept
    QString CT_Start;       // first day of the wrong-question review, "yyyyMMdd"

    // What a start writes into the window before its run has loaded, beyond
    // the run fields: the review range, the font size, the summary captions
    // and the course and chapter shown. Returns what puts them back as they are now.
    std::function<void()> KeepRunSettings();
    // Loads ItemList for LXMode and shows its first entry. False when a review's
    // range cannot be kept (a notice has told the user); the caller then does
    // not show the window. Database errors raise.
    bool InitItemList();
    // Shows the entry at Item_Index; nothing happens when it lies outside the list.
    void ShowItem();
    // The navigation filter of the run mode, one step from index.
    int GetNextItemIndex(int index, int val) const;
    // Lays out the question area for the current size.
    void ReSize() override;

    // Font size (points) of the question, its options, answer and explanation.
    void SetFontSize(int size);
    // Captions of the run's summary in the right-hand column.
    void SetSummaryCaptions(const QString& total, const QString& danXuan, const QString& duoXuan,
                            const QString& panDuan, const QString& fenXi);
    // Caption of the auto-advance count ("----" when auto-advance is off).
    void SetQieHuanLeftCaption(const QString& text);
    // Starts the one-second tick (elapsed time, auto-advance); every close stops it.
    void StartTimer();
    bool AnswerPanelShown() const;
    // Opens the answer panel through its toggle, so that the toggle's caption follows.
    void ShowAnswerPanel();

public slots:
    void FormShow() override;
    void FormClose() override;
    void cbABCDEFClick();
    void sbAnswerClick();
    void sbMarkClick();
    void sbFAVClick();
    void SpeedButton4Click(); // 上一题
    void sbNextClick();
    void SpeedButton6Click(); // 选题
    void sgListClick();
    void sbOKClick();
    void sbCancelClick();
    void SpeedButton8Click(); // 退出练习
    void TimerDaTiTimer();

protected:
    // The close box and Escape both end the run as the exit command does:
    // confirmed, tallied and stored, or not at all.
    void closeBoxClicked() override;
    void escapePressed() override;

private:
    std::unique_ptr<Ui::TfrmZhangJie> m_ui;
    // The one-second tick: elapsed time and auto-advance. Started by the start
    // commands, stopped whenever the window closes.
    QTimer* TimerDaTi;

    OptionBoxes optionBoxes() const;
    // The question, option, answer and explanation controls, which take the run's font size.
    QList<QWidget*> questionControls() const;
    void applyLook();
    void alignPanels();
    void placeTitle();
    bool loadReviewRange();
    void showMarkState(const TItem& item);
    void showFavState(const TItem& item);
    void closeQuestionList();
};

extern TfrmZhangJie* frmZhangJie;
