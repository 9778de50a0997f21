#pragma once

#include "practice/OptionBoxes.h"
#include "practice/RunContract.h"
#include "ui_TfrmZhangJie.h"

#include <QDialog>
#include <QString>

#include <array>

class QCheckBox;
class QTimer;
class TItem;

// The chapter-practice window: runs a chapter practice and the essence and
// wrong-question reviews over ItemList, one entry at a time. Created once and
// shown modally for every run; the main window writes the run fields below,
// calls InitItemList, starts TimerDaTi and reads the result fields when the
// window has closed. Its controls are public under their object names, as the
// main window sets some of them directly.
class TfrmZhangJie : public QDialog, public Ui::TfrmZhangJie, public RunContract
{
    Q_OBJECT

public:
    explicit TfrmZhangJie(QWidget* parent = nullptr);
    ~TfrmZhangJie() override;

    // The one-second tick: elapsed time and auto-advance. Started by the start
    // commands, stopped whenever the window closes.
    QTimer* TimerDaTi;

    // Run fields of the practice window alone (the shared ones come from RunContract).
    bool QieHuan = false;   // auto-advance on
    qint32 QieHuaDiv = 0;   // seconds per entry before auto-advance
    qint32 QieHuaCnt = 0;   // seconds counted on the entry shown
    qint32 JHCT_Select = 0; // 1-based position of the last review entry kept
    qint32 JHCT_Start = 0;  // 1-based position of the first review entry kept
    QString CT_Start;       // first day of the wrong-question review, "yyyyMMdd"

    // Loads ItemList for LXMode and shows its first entry. False when a review's
    // range cannot be kept (a notice has told the user); the caller then does
    // not show the window. Database errors raise.
    bool InitItemList();
    // Shows the entry at Item_Index; nothing happens when it lies outside the list.
    void ShowItem();
    // The navigation filter of the run mode, one step from index.
    int GetNextItemIndex(int index, int val) const;
    // Lays out the question area for the current size.
    void ReSize();

public slots:
    void FormShow();
    void FormClose();
    void FormResize();
    void cbABCDEFClick();
    void sbAnswerClick();
    void sbMarkClick();
    void sbFAVClick();
    void SpeedButton4Click();
    void sbNextClick();
    void SpeedButton6Click();
    void sgListClick();
    void sbOKClick();
    void sbCancelClick();
    void SpeedButton8Click();
    void TimerDaTiTimer();

    // Every way of closing the window ends the run as the exit command does.
    void reject() override;
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    OptionBoxes optionBoxes() const;
    void applyLook();
    void alignPanels();
    void placeTitle();
    bool trimReviewRange();
    void showMarkState(const TItem& item);
    void showFavState(const TItem& item);
    void closeQuestionList();
};

extern TfrmZhangJie* frmZhangJie;
