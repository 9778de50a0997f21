#include "practice/TfrmZhangJie.h"

#include "platform/Clock.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/MessageBox.h"
#include "practice/AnswerPanel.h"
#include "practice/Fonts.h"
#include "practice/KeptLook.h"
#include "practice/OptionBoxes.h"
#include "practice/QuestionPicture.h"
#include "practice/RunModePicture.h"
#include "practice/rules/ItemTypeCaption.h"
#include "practice/rules/RunRules.h"
#include "store/Codes.h"
#include "store/DataModule.h"
#include "store/Globals.h"
#include "ui_TfrmZhangJie.h"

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
constexpr int AnswerTop = 4; // the standard answer's line in the answer panel
constexpr int DescTop = 26;  // the explanation below it
constexpr int RunModePictureLeft = 590;

} // namespace

TfrmZhangJie::TfrmZhangJie(QWidget* parent)
    : RunWindowBase(QStringLiteral("退出"), parent) // the exit button ends a practice
    , m_ui(std::make_unique<Ui::TfrmZhangJie>())
    , TimerDaTi(new QTimer(this))
{
    m_ui->setupUi(this);
    TimerDaTi->setObjectName(QStringLiteral("TimerDaTi"));
    TimerDaTi->setInterval(1000);
    applyLook();

    for (QCheckBox* box : optionBoxes()) {
        connect(box, &QCheckBox::clicked, this, &TfrmZhangJie::cbABCDEFClick);
    }
    connect(m_ui->sbAnswer, &QToolButton::clicked, this, &TfrmZhangJie::sbAnswerClick);
    connect(m_ui->sbMark, &QToolButton::clicked, this, &TfrmZhangJie::sbMarkClick);
    connect(m_ui->sbFAV, &QToolButton::clicked, this, &TfrmZhangJie::sbFAVClick);
    connect(m_ui->SpeedButton4, &QToolButton::clicked, this, &TfrmZhangJie::SpeedButton4Click);
    connect(m_ui->sbNext, &QToolButton::clicked, this, &TfrmZhangJie::sbNextClick);
    connect(m_ui->SpeedButton6, &QToolButton::clicked, this, &TfrmZhangJie::SpeedButton6Click);
    // Mouse and keyboard both choose a row.
    connect(m_ui->sgList, &QTableWidget::itemSelectionChanged, this, &TfrmZhangJie::sgListClick);
    connect(m_ui->sbOK, &QToolButton::clicked, this, &TfrmZhangJie::sbOKClick);
    connect(m_ui->sbCancel, &QToolButton::clicked, this, &TfrmZhangJie::sbCancelClick);
    connect(m_ui->SpeedButton8, &QToolButton::clicked, this, &TfrmZhangJie::SpeedButton8Click);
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
    return {m_ui->cbA, m_ui->cbB, m_ui->cbC, m_ui->cbD, m_ui->cbE, m_ui->cbF};
}

void TfrmZhangJie::applyLook()
{
    // Designer keeps fonts in points; the window is drawn in pixels, so the
    // fonts are set here.
    setFont(PixelFont(SongTi, 14));

    m_ui->lblKeChengL->setFont(PixelFont(19, true));
    m_ui->lblZhangJieL->setFont(PixelFont(19, true));
    m_ui->PanelMainB->setFont(PixelFont(12));

    m_ui->Panel4->setFont(PixelFont(12));
    for (QLabel* label : {m_ui->lblKeChengR, m_ui->lblZhangJieR, m_ui->lblTotal, m_ui->lblItemKind, m_ui->lblDiJiTi}) {
        label->setFont(BoldFont());
    }
    m_ui->lvlQieHuanLeft->setFont(PixelFont(19, true));
    m_ui->SpeedButton8->setFont(PixelFont(HeiTi, 20, true));

    m_ui->pnlXuanTi->setFont(PixelFont(12));
    m_ui->Label3->setFont(PixelFont(14));

    for (QLabel* label : {m_ui->Label1, m_ui->Label6, m_ui->Label7, m_ui->lblxzda, m_ui->Label10, m_ui->Label12}) {
        SetTextColor(label, Qt::blue);
    }
    // The title strip of the question list in the colour of an active window caption.
    QPalette strip = m_ui->Panel3->palette();
    strip.setColor(QPalette::Window, palette().color(QPalette::Active, QPalette::Highlight));
    m_ui->Panel3->setPalette(strip);
    m_ui->Label2->setFont(BoldFont());
    SetTextColor(m_ui->Label2, Qt::white);

    // Names and standard answers come from the bank: shown as they stand,
    // never read as markup.
    for (QLabel* label :
         {m_ui->lblKeChengL, m_ui->lblZhangJieL, m_ui->lblKeChengR, m_ui->lblZhangJieR, m_ui->lblAnswer}) {
        label->setTextFormat(Qt::PlainText);
    }
    m_ui->lblKeChengR->setWordWrap(true);
    m_ui->lblAnswer->setWordWrap(true);
    m_ui->lblAnswer->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_ui->lblZhangJieR->setWordWrap(true);

    m_ui->sgList->horizontalHeader()->setStretchLastSection(false);
    m_ui->sgList->verticalHeader()->setDefaultSectionSize(24);
    const int widths[] = {48, 95, 103, 114};
    for (int column = 0; column < 4; ++column) {
        m_ui->sgList->setColumnWidth(column, widths[column]);
    }

    m_ui->imgTrip->setAlignment(Qt::AlignCenter);
}

QList<QWidget*> TfrmZhangJie::questionControls() const
{
    return {m_ui->meoItem, m_ui->cbA, m_ui->cbB,       m_ui->cbC,    m_ui->cbD,
            m_ui->cbE,     m_ui->cbF, m_ui->lblAnswer, m_ui->meoDesc};
}

void TfrmZhangJie::SetFontSize(int size)
{
    SetPointSize(questionControls(), size);
    ReSize(); // the answer's lines decide the answer panel's height
}

void TfrmZhangJie::SetSummaryCaptions(const QString& total, const QString& danXuan, const QString& duoXuan,
                                      const QString& panDuan, const QString& fenXi)
{
    m_ui->lblTotal->setText(total);
    m_ui->lblDanXuan->setText(danXuan);
    m_ui->lblDuoXuan->setText(duoXuan);
    m_ui->lblPanDuan->setText(panDuan);
    m_ui->lblFenXi->setText(fenXi);
}

void TfrmZhangJie::SetQieHuanLeftCaption(const QString& text)
{
    m_ui->lvlQieHuanLeft->setText(text);
}

void TfrmZhangJie::StartTimer()
{
    TimerDaTi->setInterval(1000);
    TimerDaTi->start();
}

bool TfrmZhangJie::AnswerPanelShown() const
{
    // isHidden, not isVisible: the window itself may be hidden between runs.
    return !m_ui->pnlAnswer->isHidden();
}

void TfrmZhangJie::ShowAnswerPanel()
{
    if (!AnswerPanelShown()) {
        m_ui->sbAnswer->click();
    }
}

// ----------------------------------------------------------------- loading

std::function<void()> TfrmZhangJie::KeepRunSettings()
{
    const KeptLook look(questionControls(),
                        {m_ui->lblKeChengL, m_ui->lblKeChengR, m_ui->lblZhangJieL, m_ui->lblZhangJieR, m_ui->lblTotal,
                         m_ui->lblDanXuan, m_ui->lblDuoXuan, m_ui->lblPanDuan, m_ui->lblFenXi});
    return [this, look, select = JHCT_Select, start = JHCT_Start] {
        JHCT_Select = select;
        JHCT_Start = start;
        look.Restore();
        placeTitle();
        ReSize();
    };
}

bool TfrmZhangJie::InitItemList()
{
    if (LXMode == LXModeJingHua || LXMode == LXModeCuoTi) {
        ItemList.Clear();
        if (!loadReviewRange()) {
            return false;
        }
    } else {
        m_ui->lblKeChengL->setText(KeChengName);
        m_ui->lblKeChengR->setText(KeChengName);
        m_ui->lblZhangJieL->setText(ZhangJieName);
        m_ui->lblZhangJieR->setText(ZhangJieName);
        placeTitle();
        RunRules::LoadByType(*DataModuleMain, ZhangJieID, DanXunCnt, DuoXuanCnt, PanDuanCnt, FenXiCnt, false);
    }
    Item_Index = 0;
    ShowItem();
    return true;
}

bool TfrmZhangJie::loadReviewRange()
{
    // Keeps the 1-based questions JHCT_Start..JHCT_Select of the review,
    // counted in questions as the set-up page counts them, each question with
    // all its entries. The store reads only the wrong-answer log's questions
    // of the range; the essence list is loaded whole and trimmed here, the
    // range checked before anything is removed, so a start beyond the end
    // leaves the loaded list whole instead of half trimmed.
    int kept = 0;
    if (LXMode == LXModeCuoTi) {
        kept = DataModuleMain->GetCTItemList(CT_Start, JHCT_Start, JHCT_Select);
    } else {
        DataModuleMain->GetJHItemList();
        kept = std::clamp(JHCT_Select, 0, RunRules::QuestionCount(ItemList));
    }
    if (RunRules::RangeStartsBeyond(JHCT_Start, kept)) {
        MessageBox::Notice(QStringLiteral("起始题号 %1 超出了可练习的题目数（共 %2 题），请重新设置练习范围！")
                               .arg(JHCT_Start)
                               .arg(kept),
                           this);
        return false;
    }
    if (LXMode != LXModeCuoTi) {
        if (const auto range = RunRules::QuestionEntryRange(ItemList, JHCT_Start, JHCT_Select)) {
            ItemList.DeleteRange(range->end, ItemList.Count());
            ItemList.DeleteRange(0, range->begin);
        }
    }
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
    ShowQuestionPicture(picture, m_ui->meoItem, m_ui->ScrollBoxImage, m_ui->imgItem);

    // Review entries come from any course and chapter and carry their own names.
    if (LXMode == LXModeJingHua || LXMode == LXModeCuoTi) {
        m_ui->lblKeChengL->setText(item.KeChengName);
        m_ui->lblKeChengR->setText(item.KeChengName);
        m_ui->lblZhangJieL->setText(item.ZhangJieName);
        m_ui->lblZhangJieR->setText(item.ZhangJieName);
        placeTitle();
    }

    // Numbers count entries, so every sub-part has a number of its own.
    m_ui->lblDiJiTi->setText(QString::number(Item_Index + 1));
    m_ui->lblDiJiTiMain->setText(QStringLiteral("第%1题").arg(Item_Index + 1));

    Item_Type = item.ItemType;
    const QString caption = ItemTypeCaption(item.ItemType);
    if (!caption.isEmpty()) {
        m_ui->lblItemKind->setText(caption);
    }
    m_ui->lblItemType->setText(m_ui->lblItemKind->text());

    m_ui->meoItem->setPlainText(item.ItemDetail);

    // Filling the boxes never counts as answering. Calculation and case entries
    // are read, not answered, here.
    FillOptionBoxes(optionBoxes(), item, RunRules::AnswersByOptions(item.ItemType, RunRules::RunWindow::Practice));
    // The option area learns at once how tall its content has become, and
    // starts at the first option.
    QEvent relayout(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(m_ui->ScrollBoxCB, &relayout);
    m_ui->ScrollBoxCB->verticalScrollBar()->setValue(0);

    m_ui->lblAnswer->setText(item.ItemAnswer);
    m_ui->meoDesc->setPlainText(item.ItemDesc);
    ReSize(); // the answer's lines decide the answer panel's height

    showMarkState(item);
    showFavState(item);
}

void TfrmZhangJie::showMarkState(const TItem& item)
{
    m_ui->lblMark->setText(item.ItemMark ? QStringLiteral("已标记") : QStringLiteral("未标记"));
    m_ui->sbMark->setText(item.ItemMark ? QStringLiteral("已标记") : QStringLiteral("标记本题"));
}

void TfrmZhangJie::showFavState(const TItem& item)
{
    m_ui->lblFAV->setText(item.ItemFav ? QStringLiteral("精华类") : QStringLiteral("普通类"));
    m_ui->sbFAV->setText(item.ItemFav ? QStringLiteral("已精华标记") : QStringLiteral("设为精华题目"));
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
    m_ui->Panel4->setGeometry(std::max(0, w - RightColumnWidth), 0, RightColumnWidth, h);
    m_ui->Panel1->setGeometry(0, 0, std::max(0, w - RightColumnWidth), h);

    const int leftWidth = m_ui->Panel1->width();
    m_ui->Panel2->setGeometry(0, 0, leftWidth, TitleBarHeight);
    placeTitle();

    // A long standard answer (a calculation question's entries) wraps, and the
    // answer panel grows by the lines it needs beyond the first.
    const int extra =
        FitAnswerLabel(m_ui->lblAnswer, AnswerTop, std::max(0, leftWidth - m_ui->lblAnswer->x() - 16), h / 3);
    m_ui->Label12->move(m_ui->Label12->x(), DescTop + extra);
    m_ui->meoDesc->move(m_ui->meoDesc->x(), DescTop + extra);
    const int panelHeight = AnswerPanelHeight + extra;
    m_ui->pnlAnswer->setGeometry(0, h - panelHeight, leftWidth, panelHeight);
    const int answerHeight = m_ui->pnlAnswer->isHidden() ? 0 : panelHeight;
    m_ui->PanelMain->setGeometry(0, TitleBarHeight, leftWidth, std::max(0, h - TitleBarHeight - answerHeight));
    m_ui->PanelMainB->setGeometry(0, std::max(0, m_ui->PanelMain->height() - m_ui->PanelMainB->height()),
                                  m_ui->PanelMain->width(), m_ui->PanelMainB->height());
}

void TfrmZhangJie::placeTitle()
{
    // The course and chapter names are shown whole; the run-mode picture moves
    // right when a long chapter name reaches it.
    m_ui->lblKeChengL->adjustSize();
    m_ui->lblZhangJieL->adjustSize();
    m_ui->imgTrip->move(std::max(RunModePictureLeft, m_ui->lblZhangJieL->geometry().right() + 8), m_ui->imgTrip->y());
}

void TfrmZhangJie::ReSize()
{
    alignPanels();

    const int h = m_ui->PanelMain->height() - m_ui->PanelMainB->height();
    const int questionWidth = m_ui->PanelMain->width() - 100;
    m_ui->meoItem->setGeometry(m_ui->meoItem->x(), m_ui->meoItem->y(), questionWidth, 4 * h / 15);
    m_ui->lblxzda->move(m_ui->lblxzda->x(), 22 * h / 45);
    // The option group reaches down to the button bar, so that all six options
    // have room; what does not fit scrolls.
    const int groupTop = 8 * h / 15;
    m_ui->GroupBoxCB->setGeometry(m_ui->GroupBoxCB->x(), groupTop, questionWidth, std::max(0, h - groupTop - 8));
    m_ui->meoDesc->resize(m_ui->pnlAnswer->width() - 140, m_ui->meoDesc->height());
    m_ui->ScrollBoxImage->setGeometry(m_ui->meoItem->geometry());
}

// ------------------------------------------------------------------ events

void TfrmZhangJie::closeBoxClicked()
{
    SpeedButton8Click();
}

void TfrmZhangJie::escapePressed()
{
    SpeedButton8Click();
}

// ---------------------------------------------------------------- handlers

void TfrmZhangJie::FormShow()
{
    ErrorGuard::Run(this, [this] {
        if (RunRules::OpensWithAnswersHidden(LXMode) && AnswerPanelShown()) {
            sbAnswerClick();
        }
        ShowRunModePicture(m_ui->imgTrip, LXMode, RunRules::RunWindow::Practice);
    });
}

void TfrmZhangJie::FormClose()
{
    ErrorGuard::Run(this, [this] { TimerDaTi->stop(); });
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
        ToggleAnswerPanel(m_ui->pnlAnswer, m_ui->sbAnswer);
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
        if (RunRules::ToggleEssence(ItemList, Item_Index)) {
            showFavState(*ItemList.Objects(Item_Index));
        }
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
        m_ui->lblIndex->setText(QStringLiteral("-1"));
        {
            const QSignalBlocker blocker(m_ui->sgList);
            m_ui->sgList->clearSelection();
            m_ui->sgList->setRowCount(0);
            m_ui->sgList->setRowCount(ItemList.Count());
            for (int i = 0; i < ItemList.Count(); ++i) {
                const TItem& item = *ItemList.Objects(i);
                const QStringList cells = {
                    QString::number(i + 1),
                    ItemTypeListCaption(item.ItemType),
                    item.UserAnswer.isEmpty() ? QStringLiteral("未做") : QStringLiteral("已做"),
                    item.ItemMark ? QStringLiteral("已标记") : QStringLiteral("未标记"),
                };
                for (int column = 0; column < cells.size(); ++column) {
                    m_ui->sgList->setItem(i, column, new QTableWidgetItem(cells[column]));
                }
            }
        }
        m_ui->pnlXuanTi->show();
        m_ui->pnlXuanTi->raise();
    });
}

void TfrmZhangJie::sgListClick()
{
    ErrorGuard::Run(this, [this] {
        const int row = m_ui->sgList->currentRow();
        const QTableWidgetItem* cell = row >= 0 ? m_ui->sgList->item(row, 0) : nullptr;
        if (!cell) {
            return;
        }
        const int index = cell->text().toInt() - 1;
        if (index < 0 || index >= ItemList.Count()) {
            return;
        }
        m_ui->moItemDesc->setPlainText(ItemList.Objects(index)->ItemDetail);
        m_ui->lblIndex->setText(QString::number(index));
    });
}

void TfrmZhangJie::closeQuestionList()
{
    m_ui->pnlXuanTi->lower();
    m_ui->pnlXuanTi->hide();
}

void TfrmZhangJie::sbOKClick()
{
    ErrorGuard::Run(this, [this] {
        if (m_ui->lblIndex->text() == QLatin1String("-1")) {
            MessageBox::Notice(QStringLiteral("请选择题目！"), this);
            return;
        }
        // The jump goes straight to the chosen entry, whatever the run mode.
        Item_Index = m_ui->lblIndex->text().toInt();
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
        // Stored whole or not at all; after a refusal the window stays open
        // and the exit can simply be repeated, or, refused again, left
        // without saving (a review of a run left so, at its first refusal).
        const bool closes = StoreRunEnd(*this, [&](bool firstStore) {
            return RunRules::StorePracticeRun(*DataModuleMain, tally, Test_ID, firstStore, StartTime, KeChengName,
                                              ZhangJieName);
        });
        if (closes) {
            done(QDialog::Accepted);
        }
    });
}

void TfrmZhangJie::TimerDaTiTimer()
{
    ErrorGuard::Run(this, [this] {
        if (QieHuan) {
            ++QieHuaCnt;
            m_ui->lvlQieHuanLeft->setText(QString::number(QieHuaDiv - QieHuaCnt));
            if (QieHuaCnt >= QieHuaDiv) {
                sbNextClick();
            }
        }
        m_ui->lblStartTime->setText(QStringLiteral("开始时间：") + StartTime.toString(QStringLiteral("HH时mm分ss秒")));
        m_ui->lblUseTime->setText(QStringLiteral("本次用时：")
                                  + Clock::FormatDuration(StartTime, Clock::Now(), QStringLiteral("HH小时mm分钟ss秒")));
    });
}
