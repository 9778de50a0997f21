#pragma once

#include "ui_TfrmZhangJie.h"

#include <QDateTime>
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
class TfrmZhangJie : public QDialog, public Ui::TfrmZhangJie
{
    Q_OBJECT

public:
    explicit TfrmZhangJie(QWidget* parent = nullptr);
    ~TfrmZhangJie() override;

    // The one-second tick: elapsed time and auto-advance. Started by the start
    // commands, stopped whenever the window closes.
    QTimer* TimerDaTi;

    // Run fields (who writes and reads each is the run contract of both run windows).
    QString LXMode;
    QString Test_ID;
    qint32 Item_Index = 0;
    QString Item_Type;
    QString KeChengID;
    QString KeChengName;
    QString ZhangJieID;
    QString ZhangJieName;
    qint32 DanXunCnt = 0;
    qint32 DuoXuanCnt = 0;
    qint32 PanDuanCnt = 0;
    qint32 FenXiCnt = 0;
    QDateTime StartTime;
    bool QieHuan = false;
    qint32 QieHuaDiv = 0;
    qint32 QieHuaCnt = 0;
    qint32 YiLianXiCnt = 0;
    qint32 WeiLianXiCnt = 0;
    qint32 ZhengQueCnt = 0;
    qint32 CuoWuCnt = 0;
    qint32 ManFen = 0;
    qint32 DeFen = 0;
    qint32 JHCT_Select = 0;
    qint32 JHCT_Start = 0;
    QString CT_Start;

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
    std::array<QCheckBox*, 6> optionBoxes() const;
    void applyLook();
    void alignPanels();
    void placeTitle();
    bool trimReviewRange();
    void showMarkState(const TItem& item);
    void showFavState(const TItem& item);
    void closeQuestionList();
};

extern TfrmZhangJie* frmZhangJie;
