#include "practice/TfrmZhangJie.h"

#include "platform/Clock.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/MessageBox.h"
#include "practice/AnswerPanel.h"
#include "practice/Fonts.h"
#include "practice/ItemTypeCaption.h"
#include "practice/OptionBoxes.h"
#include "practice/QuestionPicture.h"
#include "practice/RunModePicture.h"
#include "practice/RunRules.h"
#include "store/Codes.h"
#include "store/DataModule.h"
#include "store/Globals.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>

TfrmZhangJie* frmZhangJie = nullptr;

namespace {

constexpr int RightColumnWidth = 185;
constexpr int TitleBarHeight = 65;
constexpr int AnswerPanelHeight = 122;
constexpr int AnswerTop = 4;  // the standard answer's line in the answer panel
constexpr int DescTop = 26;   // the explanation below it
constexpr int RunModePictureLeft = 590;

} // namespace

TfrmZhangJie::TfrmZhangJie(QWidget* parent)
    : QDialog(parent)
    , TimerDaTi(new QTimer(this))
{
    setupUi(this);
    TimerDaTi->setObjectName(QStringLiteral("TimerDaTi"));
    TimerDaTi->setInterval(1000);
    applyLook();

    for (QCheckBox* box : optionBoxes()) {
        connect(box, &QCheckBox::clicked, this, &TfrmZhangJie::cbABCDEFClick);
    }
    connect(sbAnswer, &QToolButton::clicked, this, &TfrmZhangJie::sbAnswerClick);
    connect(sbMark, &QToolButton::clicked, this, &TfrmZhangJie::sbMarkClick);
    connect(sbFAV, &QToolButton::clicked, this, &TfrmZhangJie::sbFAVClick);
    connect(SpeedButton4, &QToolButton::clicked, this, &TfrmZhangJie::SpeedButton4Click);
    connect(sbNext, &QToolButton::clicked, this, &TfrmZhangJie::sbNextClick);
    connect(SpeedButton6, &QToolButton::clicked, this, &TfrmZhangJie::SpeedButton6Click);
    // Mouse and keyboard both choose a row.
    connect(sgList, &QTableWidget::itemSelectionChanged, this, &TfrmZhangJie::sgListClick);
    connect(sbOK, &QToolButton::clicked, this, &TfrmZhangJie::sbOKClick);
    connect(sbCancel, &QToolButton::clicked, this, &TfrmZhangJie::sbCancelClick);
    connect(SpeedButton8, &QToolButton::clicked, this, &TfrmZhangJie::SpeedButton8Click);
    connect(TimerDaTi, &QTimer::timeout, this, &TfrmZhangJie::TimerDaTiTimer);

    ReSize();
}

TfrmZhangJie::~TfrmZhangJie()
{
    if (frmZhangJie == this) {
        frmZhangJie = nullptr;
    }
}

OptionBoxes TfrmZhangJie::optionBoxes() const
{
    return {cbA, cbB, cbC, cbD, cbE, cbF};
}

void TfrmZhangJie::applyLook()
{
    // Designer keeps fonts in points; the window is drawn in pixels, so the
    // fonts are set here.
    QFont windowFont(SongTi);
    windowFont.setPixelSize(14);
    setFont(windowFont);

    lblKeChengL->setFont(PixelFont(19, true));
    lblZhangJieL->setFont(PixelFont(19, true));
    PanelMainB->setFont(PixelFont(12));

    Panel4->setFont(PixelFont(12));
    for (QLabel* label : {lblKeChengR, lblZhangJieR, lblTotal, lblItemKind, lblDiJiTi}) {
        label->setFont(BoldFont());
    }
    lvlQieHuanLeft->setFont(PixelFont(19, true));
    QFont exitFont(HeiTi);
    exitFont.setPixelSize(20);
    exitFont.setBold(true);
    SpeedButton8->setFont(exitFont);

    pnlXuanTi->setFont(PixelFont(12));
    Label3->setFont(PixelFont(14));

    for (QLabel* label : {Label1, Label6, Label7, lblxzda, Label10, Label12}) {
        SetTextColor(label, Qt::blue);
    }
    // The title strip of the question list in the colour of an active window caption.
    QPalette strip = Panel3->palette();
    strip.setColor(QPalette::Window, palette().color(QPalette::Active, QPalette::Highlight));
    Panel3->setPalette(strip);
    Label2->setFont(BoldFont());
    SetTextColor(Label2, Qt::white);

    lblKeChengR->setWordWrap(true);
    lblAnswer->setWordWrap(true);
    lblAnswer->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblZhangJieR->setWordWrap(true);

    sgList->horizontalHeader()->setStretchLastSection(false);
    sgList->verticalHeader()->setDefaultSectionSize(24);
    const int widths[] = {48, 95, 103, 114};
    for (int column = 0; column < 4; ++column) {
        sgList->setColumnWidth(column, widths[column]);
    }

    imgTrip->setAlignment(Qt::AlignCenter);
}

// ----------------------------------------------------------------- loading

bool TfrmZhangJie::InitItemList()
{
    if (LXMode == LXModeJingHua || LXMode == LXModeCuoTi) {
        ItemList.Clear();
        if (LXMode == LXModeJingHua) {
            DataModuleMain->GetJHItemList();
        } else {
            DataModuleMain->GetCTItemList(CT_Start);
        }
        if (!trimReviewRange()) {
            return false;
        }
    } else {
        lblKeChengL->setText(KeChengName);
        lblKeChengR->setText(KeChengName);
        lblZhangJieL->setText(ZhangJieName);
        lblZhangJieR->setText(ZhangJieName);
        placeTitle();
        ItemList.Clear();
        DataModuleMain->AddItem(ZhangJieID, ItemTypeDanXuan, DanXunCnt, 0);
        DataModuleMain->AddItem(ZhangJieID, ItemTypeDuoXuan, DuoXuanCnt, 0);
        DataModuleMain->AddItem(ZhangJieID, ItemTypePanDuan, PanDuanCnt, 0);
        DataModuleMain->AddItem(ZhangJieID, ItemTypeJiSuanFenXi, FenXiCnt, 0);
        DataModuleMain->AddItem(ZhangJieID, ItemTypeAnLiFenXi, FenXiCnt, 0);
    }
    Item_Index = 0;
    ShowItem();
    return true;
}

bool TfrmZhangJie::trimReviewRange()
{
    // Keeps the 1-based entries JHCT_Start..JHCT_Select of what was loaded. The
    // range is checked before anything is removed, so a start beyond the end
    // leaves the loaded list whole instead of half trimmed.
    const int count = ItemList.Count();
    const int kept = std::clamp(JHCT_Select, 0, count);
    const int dropped = std::max(0, JHCT_Start - 1);
    if (dropped > kept) {
        MessageBox::Notice(QStringLiteral("起始题号 %1 超出了可练习的题目数（共 %2 题），请重新设置练习范围！")
                               .arg(JHCT_Start)
                               .arg(kept),
                           this);
        return false;
    }
    ItemList.DeleteRange(kept, count);
    ItemList.DeleteRange(0, dropped);
    return true;
}

// ----------------------------------------------------------------- display

void TfrmZhangJie::ShowItem()
{
    if (Item_Index < 0 || Item_Index >= ItemList.Count()) {
        return;
    }
    const TItem& item = *ItemList.Objects(Item_Index);

    // The picture is read before any control changes: a file that is there but
    // cannot be read then leaves nothing half shown, and the question is shown
    // by its text as if it had no picture.
    const QPixmap picture = ReadQuestionPicture(item.ItemPic);
    ShowQuestionPicture(picture, meoItem, ScrollBoxImage, imgItem);

    // Review entries come from any course and chapter and carry their own names.
    if (LXMode == LXModeJingHua || LXMode == LXModeCuoTi) {
        lblKeChengL->setText(item.KeChengName);
        lblKeChengR->setText(item.KeChengName);
        lblZhangJieL->setText(item.ZhangJieName);
        lblZhangJieR->setText(item.ZhangJieName);
        placeTitle();
    }

    // Numbers count entries, so every sub-part has a number of its own.
    lblDiJiTi->setText(QString::number(Item_Index + 1));
    lblDiJiTiMain->setText(QStringLiteral("第%1题").arg(Item_Index + 1));

    Item_Type = item.ItemType;
    const QString caption = ItemTypeCaption(item.ItemType);
    if (!caption.isEmpty()) {
        lblItemKind->setText(caption);
    }
    lblItemType->setText(lblItemKind->text());

    meoItem->setPlainText(item.ItemDetail);

    // Filling the boxes never counts as answering. Calculation and case entries
    // are read, not answered, here.
    FillOptionBoxes(optionBoxes(), item, RunRules::AnswersByOptions(item.ItemType, RunRules::RunWindow::Practice));
    // The option area learns at once how tall its content has become, and
    // starts at the first option.
    QEvent relayout(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(ScrollBoxCB, &relayout);
    ScrollBoxCB->verticalScrollBar()->setValue(0);

    lblAnswer->setText(item.ItemAnswer);
    meoDesc->setPlainText(item.ItemDesc);
    ReSize(); // the answer's lines decide the answer panel's height

    showMarkState(item);
    showFavState(item);
}

void TfrmZhangJie::showMarkState(const TItem& item)
{
    lblMark->setText(item.ItemMark ? QStringLiteral("已标记") : QStringLiteral("未标记"));
    sbMark->setText(item.ItemMark ? QStringLiteral("已标记") : QStringLiteral("标记本题"));
}

void TfrmZhangJie::showFavState(const TItem& item)
{
    lblFAV->setText(item.ItemFav ? QStringLiteral("精华类") : QStringLiteral("普通类"));
    sbFAV->setText(item.ItemFav ? QStringLiteral("已精华标记") : QStringLiteral("设为精华题目"));
}

int TfrmZhangJie::GetNextItemIndex(int index, int val) const
{
    return RunRules::NextItemIndex(ItemList, LXMode, RunRules::RunWindow::Practice, index, val);
}

// ------------------------------------------------------------------ layout

void TfrmZhangJie::alignPanels()
{
    // The right column keeps its width; on the left the title bar stays on top,
    // the answer panel (when shown) at the bottom, and the question fills the rest.
    const int w = width();
    const int h = height();
    Panel4->setGeometry(std::max(0, w - RightColumnWidth), 0, RightColumnWidth, h);
    Panel1->setGeometry(0, 0, std::max(0, w - RightColumnWidth), h);

    const int leftWidth = Panel1->width();
    Panel2->setGeometry(0, 0, leftWidth, TitleBarHeight);
    placeTitle();

    // A long standard answer (a calculation question's entries) wraps, and the
    // answer panel grows by the lines it needs beyond the first.
    const int answerWidth = std::max(0, leftWidth - lblAnswer->x() - 16);
    const int oneLine = lblAnswer->heightForWidth(QWIDGETSIZE_MAX); // the text unwrapped
    const int answerLines = std::max(oneLine, lblAnswer->heightForWidth(answerWidth));
    lblAnswer->setGeometry(lblAnswer->x(), AnswerTop, answerWidth, answerLines);
    const int extra = std::min(answerLines - oneLine, h / 3);
    Label12->move(Label12->x(), DescTop + extra);
    meoDesc->move(meoDesc->x(), DescTop + extra);
    const int panelHeight = AnswerPanelHeight + extra;
    pnlAnswer->setGeometry(0, h - panelHeight, leftWidth, panelHeight);
    const int answerHeight = pnlAnswer->isHidden() ? 0 : panelHeight;
    PanelMain->setGeometry(0, TitleBarHeight, leftWidth, std::max(0, h - TitleBarHeight - answerHeight));
    PanelMainB->setGeometry(0, std::max(0, PanelMain->height() - PanelMainB->height()), PanelMain->width(),
                            PanelMainB->height());
}

void TfrmZhangJie::placeTitle()
{
    // The course and chapter names are shown whole; the run-mode picture moves
    // right when a long chapter name reaches it.
    lblKeChengL->adjustSize();
    lblZhangJieL->adjustSize();
    imgTrip->move(std::max(RunModePictureLeft, lblZhangJieL->geometry().right() + 8), imgTrip->y());
}

void TfrmZhangJie::ReSize()
{
    alignPanels();

    const int h = PanelMain->height() - PanelMainB->height();
    const int questionWidth = PanelMain->width() - 100;
    meoItem->setGeometry(meoItem->x(), meoItem->y(), questionWidth, 4 * h / 15);
    lblxzda->move(lblxzda->x(), 22 * h / 45);
    // The option group reaches down to the button bar, so that all six options
    // have room; what does not fit scrolls.
    const int groupTop = 8 * h / 15;
    GroupBoxCB->setGeometry(GroupBoxCB->x(), groupTop, questionWidth, std::max(0, h - groupTop - 8));
    meoDesc->resize(pnlAnswer->width() - 140, meoDesc->height());
    ScrollBoxImage->setGeometry(meoItem->geometry());
}

// ------------------------------------------------------------------ events

void TfrmZhangJie::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TfrmZhangJie::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    FormResize();
}

void TfrmZhangJie::closeEvent(QCloseEvent* event)
{
    // The close box ends the run like the exit command: confirmed, tallied and
    // stored, or not at all. The exit command closes the window itself.
    event->ignore();
    if (isHidden()) {
        FormClose();
        return;
    }
    SpeedButton8Click();
}

void TfrmZhangJie::reject()
{
    // Escape: the same as the close box.
    if (isHidden()) {
        QDialog::reject();
        return;
    }
    SpeedButton8Click();
}

void TfrmZhangJie::done(int result)
{
    FormClose();
    QDialog::done(result);
}

// ---------------------------------------------------------------- handlers

void TfrmZhangJie::FormShow()
{
    ErrorGuard::Run(this, [this] {
        ShowRunModePicture(imgTrip, LXMode, RunRules::RunWindow::Practice);
    });
}

void TfrmZhangJie::FormClose()
{
    ErrorGuard::Run(this, [this] { TimerDaTi->stop(); });
}

void TfrmZhangJie::FormResize()
{
    ErrorGuard::Run(this, [this] { ReSize(); });
}

void TfrmZhangJie::cbABCDEFClick()
{
    ErrorGuard::Run(this, [this] {
        const auto* clicked = qobject_cast<const QCheckBox*>(sender());
        const QString answer = ApplyOptionClick(optionBoxes(), clicked, Item_Type);
        RunRules::RecordChoiceAnswer(ItemList, Item_Index, answer);
    });
}

void TfrmZhangJie::sbAnswerClick()
{
    ErrorGuard::Run(this, [this] {
        ToggleAnswerPanel(pnlAnswer, sbAnswer);
        ReSize();
    });
}

void TfrmZhangJie::sbMarkClick()
{
    ErrorGuard::Run(this, [this] {
        if (Item_Index < 0 || Item_Index >= ItemList.Count()) {
            return;
        }
        TItem& item = *ItemList.Objects(Item_Index);
        item.ItemMark = !item.ItemMark;
        showMarkState(item);
    });
}

void TfrmZhangJie::sbFAVClick()
{
    ErrorGuard::Run(this, [this] {
        if (Item_Index < 0 || Item_Index >= ItemList.Count()) {
            return;
        }
        // The database keeps one flag per question: every entry of the question
        // (sub-parts, and copies in a wrong-question review) takes the new flag,
        // so the write-back stores the one the user set last.
        const TItem& shown = *ItemList.Objects(Item_Index);
        const bool fav = !shown.ItemFav;
        const QString id = shown.ItemID;
        for (int i = 0; i < ItemList.Count(); ++i) {
            TItem& item = *ItemList.Objects(i);
            if (item.ItemID == id) {
                item.ItemFav = fav;
            }
        }
        showFavState(shown);
    });
}

void TfrmZhangJie::SpeedButton4Click()
{
    ErrorGuard::Run(this, [this] {
        Item_Index = GetNextItemIndex(Item_Index, -1);
        if (Item_Index < 0) {
            Item_Index = 0;
        }
        ShowItem();
        QieHuaCnt = 0;
    });
}

void TfrmZhangJie::sbNextClick()
{
    ErrorGuard::Run(this, [this] {
        Item_Index = GetNextItemIndex(Item_Index, 1);
        if (Item_Index >= ItemList.Count()) {
            Item_Index = ItemList.Count() - 1;
        }
        ShowItem();
        QieHuaCnt = 0;
    });
}

void TfrmZhangJie::SpeedButton6Click()
{
    ErrorGuard::Run(this, [this] {
        lblIndex->setText(QStringLiteral("-1"));
        {
            const QSignalBlocker blocker(sgList);
            sgList->clearSelection();
            sgList->setRowCount(0);
            sgList->setRowCount(ItemList.Count());
            for (int i = 0; i < ItemList.Count(); ++i) {
                const TItem& item = *ItemList.Objects(i);
                const QStringList cells = {
                    QString::number(i + 1),
                    ItemTypeListCaption(item.ItemType),
                    item.UserAnswer.isEmpty() ? QStringLiteral("未做") : QStringLiteral("已做"),
                    item.ItemMark ? QStringLiteral("已标记") : QStringLiteral("未标记"),
                };
                for (int column = 0; column < cells.size(); ++column) {
                    sgList->setItem(i, column, new QTableWidgetItem(cells[column]));
                }
            }
        }
        pnlXuanTi->show();
        pnlXuanTi->raise();
    });
}

void TfrmZhangJie::sgListClick()
{
    ErrorGuard::Run(this, [this] {
        const int row = sgList->currentRow();
        const QTableWidgetItem* cell = row >= 0 ? sgList->item(row, 0) : nullptr;
        if (!cell) {
            return;
        }
        const int index = cell->text().toInt() - 1;
        if (index < 0 || index >= ItemList.Count()) {
            return;
        }
        moItemDesc->setPlainText(ItemList.Objects(index)->ItemDetail);
        lblIndex->setText(QString::number(index));
    });
}

void TfrmZhangJie::closeQuestionList()
{
    pnlXuanTi->lower();
    pnlXuanTi->hide();
}

void TfrmZhangJie::sbOKClick()
{
    ErrorGuard::Run(this, [this] {
        if (lblIndex->text() == QLatin1String("-1")) {
            MessageBox::Notice(QStringLiteral("请选择题目！"), this);
            return;
        }
        // The jump goes straight to the chosen entry, whatever the run mode.
        Item_Index = lblIndex->text().toInt();
        ShowItem();
        QieHuaCnt = 0;
        closeQuestionList();
    });
}

void TfrmZhangJie::sbCancelClick()
{
    ErrorGuard::Run(this, [this] { closeQuestionList(); });
}

void TfrmZhangJie::SpeedButton8Click()
{
    ErrorGuard::Run(this, [this] {
        if (!MessageBox::Confirm(QStringLiteral("结束本次练习吗？"), QStringLiteral("确认结束"), this)) {
            return;
        }
        const RunRules::RunTally tally = RunRules::TallyRun(ItemList);
        SetResults(tally);
        // Each write is whole; after an error the window stays open and the
        // exit can simply be repeated, since every step replaces what an
        // earlier attempt stored.
        RunRules::StoreRunHistory(*DataModuleMain, tally, Test_ID, StartTime, TestTypeZhangJieLianXi, KeChengName, ZhangJieName);
        DataModuleMain->UpdateFav();
        DataModuleMain->LogErrItem();
        done(QDialog::Accepted);
    });
}

void TfrmZhangJie::TimerDaTiTimer()
{
    ErrorGuard::Run(this, [this] {
        if (QieHuan) {
            ++QieHuaCnt;
            lvlQieHuanLeft->setText(QString::number(QieHuaDiv - QieHuaCnt));
            if (QieHuaCnt >= QieHuaDiv) {
                sbNextClick();
            }
        }
        lblStartTime->setText(QStringLiteral("开始时间：") + StartTime.toString(QStringLiteral("HH时mm分ss秒")));
        lblUseTime->setText(QStringLiteral("本次用时：") +
                            Clock::FormatDuration(StartTime, Clock::Now(), QStringLiteral("HH小时mm分钟ss秒")));
    });
}
