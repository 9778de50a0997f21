#include "practice/TfrmKaoShi.h"

#include "platform/Palette.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Picture.h"
#include "practice/AmountPartEditor.h"
#include "practice/AnswerPanel.h"
#include "practice/ColorFromTColor.h"
#include "practice/ExamNavigator.h"
#include "practice/Fonts.h"
#include "practice/JournalPartEditor.h"
#include "practice/KeMuPicker.h"
#include "practice/KeptLook.h"
#include "practice/RunModePicture.h"
#include "practice/rules/ItemTypeCaption.h"
#include "practice/rules/NavigatorColors.h"
#include "store/Codes.h"
#include "store/DataModule.h"
#include "store/Globals.h"
#include "ui_TfrmKaoShi.h"

#include <QTimer>
#include <QVBoxLayout>

TfrmKaoShi* frmKaoShi = nullptr;

namespace {

constexpr int TopBarHeight = 62;
constexpr int TopRightWidth = 355;
constexpr int RightColumnWidth = 198;
constexpr int SheetHeadHeight = 147;
constexpr int SheetFootHeight = 39;
constexpr int HeaderHeight = 32;
constexpr int BottomBarHeight = 53;
constexpr int FontBarWidth = 285;
constexpr int AnswerPanelHeight = 129;
constexpr int AnswerTop = 6; // the standard answer's line in the answer panel
constexpr int DescTop = 30;  // the explanation below it
constexpr int MinFontSize = 9;
constexpr int MaxFontSize = 16;

// The navigator group's colours, $00B88112 and $00C49026.
constexpr TColor GroupGradientColor = 0x00B88112;
constexpr TColor GroupColor = 0x00C49026;

} // namespace

TfrmKaoShi::TfrmKaoShi(QWidget* parent)
    : RunWindowBase(QStringLiteral("交卷"), parent) // an exam ends with its hand-in
    , m_ui(std::make_unique<Ui::TfrmKaoShi>())
    , Timer1(new QTimer(this))
    , Timer2(new QTimer(this))
    , m_navigator(nullptr)
    , m_picker(nullptr)
{
    m_ui->setupUi(this);
    // No border and no caption bar; the caller shows it maximized.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(2000);
    Timer2->setSingleShot(true);

    m_navigator = new ExamNavigator(m_ui->Panel7);
    m_picker = new KeMuPicker(this);
    buildParts();
    applyLook();

    for (QCheckBox* box : optionBoxes()) {
        connect(box, &QCheckBox::clicked, this, &TfrmKaoShi::cbABCDEFClick);
    }
    connect(Timer1, &QTimer::timeout, this, &TfrmKaoShi::Timer1Timer);
    connect(Timer2, &QTimer::timeout, this, &TfrmKaoShi::Timer2Timer);
    connect(m_ui->Label9, &QToolButton::clicked, this, &TfrmKaoShi::Label9Click);
    connect(m_ui->Label10, &QToolButton::clicked, this, &TfrmKaoShi::Label10Click);
    connect(m_ui->Label11, &QToolButton::clicked, this, &TfrmKaoShi::Label11Click);
    connect(m_ui->Label12, &QToolButton::clicked, this, &TfrmKaoShi::Label12Click);
    connect(m_ui->Label13, &QToolButton::clicked, this, &TfrmKaoShi::Label13Click);
    connect(m_ui->Label14, &QToolButton::clicked, this, &TfrmKaoShi::Label14Click);
    connect(m_ui->Label15, &QToolButton::clicked, this, &TfrmKaoShi::Label15Click);
    connect(m_ui->Label16, &QToolButton::clicked, this, &TfrmKaoShi::Label16Click);
    connect(m_ui->Label17, &QToolButton::clicked, this, &TfrmKaoShi::Label17Click);
    connect(m_ui->Label18, &QToolButton::clicked, this, &TfrmKaoShi::Label18Click);
    connect(m_ui->Label19, &QToolButton::clicked, this, &TfrmKaoShi::Label19Click);
    connect(m_ui->sbDaiCha, &QToolButton::clicked, this, &TfrmKaoShi::sbDaiChaClick);
    connect(m_ui->sbShowAnswer, &QToolButton::clicked, this, &TfrmKaoShi::sbShowAnswerClick);
    connect(m_ui->sbEndEx, &QToolButton::clicked, this, &TfrmKaoShi::sbEndExClick);
    connect(m_navigator, &ExamNavigator::ButtonClicked, this, &TfrmKaoShi::pnlItemAllClick);
    connect(m_navigator, &ExamNavigator::ExpandRequested, this, [this](int category) {
        switch (category) {
        case ExamNavigator::DanXuan: cpDanXuanExpand(); break;
        case ExamNavigator::DuoXuan: cpDuoXuanExpand(); break;
        case ExamNavigator::PanDuan: cpPanDuanExpand(); break;
        default: cpFenXiExpand(); break;
        }
    });
    connectParts();

    // FormCreate: the colours first, so that a missing picture can never
    // leave the navigator black; then every picture, each on its own.
    SetNavigatorColors();
    m_navigator->SetGroupColors(ColorFromTColor(GroupGradientColor), ColorFromTColor(GroupColor));
    loadPictures();

    m_ui->PanelAnswer->hide();
    m_ui->GroupBox->hide();
    m_ui->ScrollBox->hide();
    m_ui->meoExItem->hide();
    m_ui->ScrollBoxImage->hide();
    showScreen(Screen::Exam);
    ReSize();
}

TfrmKaoShi::~TfrmKaoShi()
{
    if (frmKaoShi == this) {
        frmKaoShi = nullptr;
    }
}

void TfrmKaoShi::loadPictures()
{
    const struct
    {
        const char* file;
        QLabel* image;
    } pictures[] = {
        {"2-1.jpg", m_ui->ImagePic1}, {"2-2.jpg", m_ui->ImagePic2}, {"2-3.jpg", m_ui->ImagePic3},
        {"2-4.jpg", m_ui->ImagePic4}, {"2-5.jpg", m_ui->ImageTC},   {"2-6.jpg", m_ui->ImageTR},
        {"2-7.jpg", m_ui->ImageRT},   {"2-8.jpg", m_ui->ImageRB},
    };
    // A missing picture is told, and the others still load.
    for (const auto& picture : pictures) {
        ErrorGuard::Run(this, [&] {
            picture.image->setPixmap(LoadPicture(AppPath(QStringLiteral("image"), QString::fromLatin1(picture.file))));
        });
    }
    // The first screen's picture keeps its own size.
    if (const QPixmap pic = m_ui->ImagePic1->pixmap(); !pic.isNull()) {
        m_ui->ImagePic1->resize(pic.size());
    }
}

void TfrmKaoShi::applyLook()
{
    setFont(PixelFont(SongTi, 14));

    m_ui->Panel6->setFont(PixelFont(12));
    m_ui->Panel9->setFont(PixelFont(12));
    for (QWidget* w : {static_cast<QWidget*>(m_ui->Label8), static_cast<QWidget*>(m_ui->lblLeftTime),
                       static_cast<QWidget*>(m_ui->sbShowAnswer), static_cast<QWidget*>(m_ui->sbDaiCha)}) {
        SetTextColor(w, Qt::white);
    }
    m_ui->lblLeftTime->setFont(PixelFont(HeiTi, 20, true));
    m_ui->Label8->setFont(PixelFont(13, true));
    for (QToolButton* b : {m_ui->sbShowAnswer, m_ui->sbDaiCha}) {
        b->setFont(PixelFont(12, true));
        b->setStyleSheet(QStringLiteral("QToolButton{color:white;border:none;background:transparent;}"));
    }
    // The hotspots lie over pictures that draw what they act for.
    for (QToolButton* hotspot : {m_ui->Label9, m_ui->Label10, m_ui->Label11, m_ui->Label12, m_ui->sbEndEx}) {
        hotspot->setStyleSheet(QStringLiteral("QToolButton{border:none;background:transparent;}"));
    }
    // The step and font buttons are drawn as the strip of buttons they stand for.
    const QString stripButton = QStringLiteral(
        "QToolButton{color:#1f4e86;border:1px solid #7fa7d4;border-radius:3px;"
        "background:qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 #ffffff,stop:1 #d6e6f7);}"
        "QToolButton:hover{background:qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 #fff7e8,stop:1 #ffd79a);}");
    for (QToolButton* b :
         {m_ui->Label13, m_ui->Label14, m_ui->Label15, m_ui->Label16, m_ui->Label17, m_ui->Label18, m_ui->Label19}) {
        b->setStyleSheet(stripButton);
        b->setFont(PixelFont(12, true));
    }

    m_ui->lblKeCheng->setFont(PixelFont(16, true));
    m_ui->lblDiJiTi->setFont(PixelFont(13, true));
    m_ui->LabelKM->setFont(PixelFont(HeiTi, 17, true));
    // The course name stands on the picture's "考试科目：" line.
    m_ui->LabelKM->setGeometry(362, 382, 500, 28);
    m_ui->LabelKM->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (QLabel* label : {m_ui->Label6, m_ui->Label7}) {
        SetTextColor(label, Qt::blue);
        label->setFont(PixelFont(12, true));
    }

    // Names and standard answers come from the bank: shown as they stand,
    // never read as markup.
    for (QLabel* label : {m_ui->LabelKM, m_ui->lblKeCheng, m_ui->lblAnswer, m_ui->lblDiJiTi, m_ui->lblLeftTime}) {
        label->setTextFormat(Qt::PlainText);
    }
    m_ui->lblAnswer->setWordWrap(true);
    m_ui->lblAnswer->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_ui->lblAnswer->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_ui->lblDiJiTi->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // White question area, light bars.
    const auto fill = [](QWidget* w, const QColor& c) {
        QPalette p = w->palette();
        p.setColor(QPalette::Window, c);
        p.setColor(QPalette::Base, c);
        w->setPalette(p);
        w->setAutoFillBackground(true);
    };
    fill(m_ui->PanelMain, Qt::white);
    fill(m_ui->Panel11n, Qt::white);
    fill(m_ui->pnlOptions, Qt::white);
    const QColor lightBar(0xE8, 0xF0, 0xFA);
    fill(m_ui->Panel10, lightBar);
    fill(m_ui->Panel9, lightBar);
    fill(m_ui->PanelAnswer, QColor(0xF7, 0xFA, 0xFD));
    fill(m_ui->PanelPic1, QColor(0x1A, 0x4C, 0x88));
    fill(m_ui->Panel7, QColor(0xE2, 0xEC, 0xF8));
    fill(m_ui->Panel12, QColor(Palette::ExamBandBottom));
    m_ui->ImageTC->setScaledContents(false);
    m_ui->ImageTC->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_ui->GroupBox->setFlat(true);
    m_ui->ScrollBoxImage->setWidgetResizable(false);
    m_ui->imgTrip->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_ui->Panel9->setFocusPolicy(Qt::StrongFocus);
}

void TfrmKaoShi::buildParts()
{
    // The twelve part editors stand one under another in part order; hidden
    // ones take no room, so the shown parts follow each other without gaps.
    auto* layout = new QVBoxLayout(m_ui->Panel11n);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int k = 0; k < 6; ++k) {
        const QChar letter(u'A' + static_cast<char16_t>(k));
        m_journalParts[static_cast<size_t>(k)] = new JournalPartEditor(letter, m_ui->Panel11n);
        m_amountParts[static_cast<size_t>(k)] = new AmountPartEditor(letter, m_ui->Panel11n);
        layout->addWidget(m_journalParts[static_cast<size_t>(k)]);
        layout->addWidget(m_amountParts[static_cast<size_t>(k)]);
        m_journalParts[static_cast<size_t>(k)]->hide();
        m_amountParts[static_cast<size_t>(k)]->hide();
    }
    layout->addStretch(1);
}

QList<QWidget*> TfrmKaoShi::questionControls() const
{
    return {m_ui->meoItem, m_ui->cbA, m_ui->cbB,       m_ui->cbC,    m_ui->cbD,
            m_ui->cbE,     m_ui->cbF, m_ui->lblAnswer, m_ui->meoDesc};
}

void TfrmKaoShi::SetFontSize(int size)
{
    SetPointSize(questionControls(), size);
    ReSize(); // the answer's lines decide the answer panel's height
}

void TfrmKaoShi::StartTimer()
{
    m_ended = false;
    Timer1->setInterval(1000);
    Timer1->start();
}

bool TfrmKaoShi::AnswerPanelShown() const
{
    return !m_ui->PanelAnswer->isHidden();
}

void TfrmKaoShi::ShowAnswerPanel()
{
    if (!AnswerPanelShown()) {
        m_ui->sbShowAnswer->click();
    }
}

void TfrmKaoShi::ShowExamScreen()
{
    showScreen(Screen::Exam);
}

void TfrmKaoShi::showScreen(Screen screen)
{
    m_screen = screen;
    switch (screen) {
    case Screen::Intro1: m_ui->PanelPic1->raise(); break;
    case Screen::Intro2: m_ui->PanelPic2->raise(); break;
    case Screen::Intro3: m_ui->PanelPic3->raise(); break;
    case Screen::Intro4: m_ui->PanelPic4->raise(); break;
    case Screen::Exam: m_ui->Panel5->raise(); break;
    }
    // The picker, when open, stays above whatever layer is in front.
    if (!m_picker->isHidden()) {
        m_picker->raise();
    }
}

// ----------------------------------------------------------------- loading

void TfrmKaoShi::applyAnalysisCaption()
{
    // Every exam sets the caption from its own course, so that no exam keeps
    // the caption of the one before.
    m_navigator->Panel(ExamNavigator::FenXi)->SetCaption(AnalysisCategoryCaption(KeChengName));
}

void TfrmKaoShi::loadItems(const QString& source, bool random)
{
    m_ui->lblKeCheng->setText(KeChengName);
    applyAnalysisCaption();
    RunRules::LoadByType(*DataModuleMain, source, DanXunCnt, DuoXuanCnt, PanDuanCnt, FenXiCnt, random);
    Item_Index = 0;
    ShowItem();
}

std::function<void()> TfrmKaoShi::KeepRunSettings()
{
    return [this, look = KeptLook(questionControls(), {m_ui->lblKeCheng}), fontSizeOra = FontSizeOra,
            fontSizeCur = FontSizeCur, analysisCaption = m_navigator->Panel(ExamNavigator::FenXi)->Caption()] {
        FontSizeOra = fontSizeOra;
        FontSizeCur = fontSizeCur;
        look.Restore();
        m_navigator->Panel(ExamNavigator::FenXi)->SetCaption(analysisCaption);
        ReSize();
    };
}

void TfrmKaoShi::InitItemList()
{
    loadItems(ZhangJieID, false);
}

void TfrmKaoShi::InitSJItemList()
{
    loadItems(KeChengID, true);
}

void TfrmKaoShi::InitKeMuList()
{
    // The subjects are read into an empty list; a read that fails puts the
    // last run's subjects back, so that the list and the tree still agree and
    // a review of that run can still pick from them.
    TStringList<TKeMu> lastSubjects;
    lastSubjects.Swap(KeMuList);
    try {
        DataModuleMain->GetKeMuList();
    } catch (...) {
        KeMuList.Swap(lastSubjects);
        throw;
    }
    m_picker->Close();
    m_picker->Rebuild(KeMuList);
}

int TfrmKaoShi::GetNextItemIndex(int index, int val) const
{
    return RunRules::NextItemIndex(ItemList, LXMode, RunRules::RunWindow::Exam, index, val);
}

// ------------------------------------------------------------------ layout

void TfrmKaoShi::alignPanels()
{
    const int w = width();
    const int h = height();
    m_ui->PanelPic1->setGeometry(0, 0, w, h);
    m_ui->Panel5->setGeometry(0, 0, w, h);

    m_ui->Panel6->setGeometry(0, 0, w, TopBarHeight);
    const int leftBar = std::max(0, w - TopRightWidth);
    m_ui->Panel12->setGeometry(0, 0, leftBar, TopBarHeight);
    // The left picture keeps its drawn width (its title would squeeze); the
    // bar's own colour continues where it ends.
    m_ui->ImageTC->setGeometry(0, 0, std::max(leftBar, m_ui->ImageTC->pixmap().width()), TopBarHeight);
    m_ui->Panel13->setGeometry(leftBar, 0, TopRightWidth, TopBarHeight);

    const int bodyHeight = std::max(0, h - TopBarHeight);
    const int mainWidth = std::max(0, w - RightColumnWidth);
    m_ui->Panel7->setGeometry(mainWidth, TopBarHeight, RightColumnWidth, bodyHeight);
    m_ui->ImageRT->setGeometry(1, 0, RightColumnWidth - 2, SheetHeadHeight);
    m_navigator->setGeometry(1, SheetHeadHeight, RightColumnWidth - 2,
                             std::max(0, bodyHeight - SheetHeadHeight - SheetFootHeight));
    m_ui->Panel14->setGeometry(0, std::max(0, bodyHeight - SheetFootHeight), RightColumnWidth, SheetFootHeight);

    m_ui->Panel8->setGeometry(0, TopBarHeight, mainWidth, bodyHeight);
    m_ui->Panel10->setGeometry(0, 0, mainWidth, HeaderHeight);
    m_ui->lblDiJiTi->setGeometry(std::max(0, mainWidth - 340), 6, 320, 20);
    m_ui->lblKeCheng->setGeometry(20, 4, std::max(0, mainWidth - 380), 24);
    m_ui->Panel9->setGeometry(0, std::max(0, bodyHeight - BottomBarHeight), mainWidth, BottomBarHeight);
    m_ui->Panel15->setGeometry(std::max(0, mainWidth - FontBarWidth), 0, FontBarWidth, BottomBarHeight);
    const int mainHeight = std::max(0, bodyHeight - HeaderHeight - BottomBarHeight);
    m_ui->PanelMain->setGeometry(0, HeaderHeight, mainWidth, mainHeight);

    // The answer panel grows by the lines a long standard answer needs.
    const int extra =
        FitAnswerLabel(m_ui->lblAnswer, AnswerTop, std::max(0, mainWidth - m_ui->lblAnswer->x() - 10), mainHeight / 4);
    m_ui->Label7->move(m_ui->Label7->x(), DescTop + extra);
    m_ui->meoDesc->move(m_ui->meoDesc->x(), DescTop + extra);
    const int panelHeight = AnswerPanelHeight + extra;
    m_ui->PanelAnswer->setGeometry(0, std::max(0, mainHeight - panelHeight), mainWidth, panelHeight);
}

void TfrmKaoShi::ReSize()
{
    alignPanels();
    const int w = width();
    const int h = height();
    // Centred layers; a window smaller than a layer gives a negative offset.
    const auto centre = [w, h](QWidget* widget) {
        widget->move((w - widget->width()) / 2, (h - widget->height()) / 2);
    };
    centre(m_ui->ImagePic1);
    centre(m_ui->PanelPic2);
    centre(m_ui->PanelPic3);
    centre(m_ui->PanelPic4);
    centre(m_picker);

    // The question area: the answer panel's height counts whether it is shown or not.
    const int hi = m_ui->PanelMain->height() - m_ui->PanelAnswer->height();
    const int left = m_ui->GroupBox->x();
    const int width = std::max(0, m_ui->PanelMain->width() - 2 * left);
    const int optionsTop = 4 * hi / 9;
    const int optionsHeight = std::max(0, 5 * hi / 9 - 10);
    m_ui->GroupBox->setGeometry(left, optionsTop, width, optionsHeight);
    m_ui->ScrollBox->setGeometry(left, optionsTop, width, optionsHeight);
    const int itemTop = m_ui->meoItem->y();
    if (!m_ui->meoExItem->isHidden()) {
        m_ui->meoItem->setGeometry(left, itemTop, width, std::max(0, 4 * hi / 15 - 10));
        m_ui->meoExItem->setGeometry(left, itemTop + m_ui->meoItem->height() + 5, width, std::max(0, hi / 10));
    } else {
        m_ui->meoItem->setGeometry(left, itemTop, width, std::max(0, 17 * hi / 45));
        m_ui->meoExItem->setGeometry(left, m_ui->meoExItem->y(), width, std::max(0, hi / 10));
    }
    m_ui->meoDesc->resize(std::max(0, m_ui->PanelAnswer->width() - m_ui->meoDesc->x() - 10), m_ui->meoDesc->height());
    m_ui->ScrollBoxImage->setGeometry(m_ui->meoItem->geometry());
}

// ------------------------------------------------------------------ events

void TfrmKaoShi::closeBoxClicked()
{
    if (m_screen == Screen::Exam) {
        sbEndExClick();
    } else {
        Label11Click();
    }
}

void TfrmKaoShi::escapePressed()
{
    // Escape on the exam screen would end the exam without its hand-in.
    if (m_screen != Screen::Exam) {
        Label11Click();
    }
}

// ---------------------------------------------------------------- handlers

void TfrmKaoShi::FormShow()
{
    ErrorGuard::Run(this, [this] {
        m_picker->Close();
        if (RunRules::OpensWithAnswersHidden(LXMode) && AnswerPanelShown()) {
            sbShowAnswerClick();
        }
        if (LXMode == LXModeFirst) {
            showScreen(Screen::Intro1);
            Timer2->start();
        } else {
            showScreen(Screen::Exam);
        }
        m_ui->LabelKM->setText(KeChengName);
        ReSize();
        ShowRunModePicture(m_ui->imgTrip, LXMode, RunRules::RunWindow::Exam);
    });
}

void TfrmKaoShi::FormClose()
{
    ErrorGuard::Run(this, [this] {
        m_ended = true;
        Timer1->stop();
        Timer2->stop();
        m_picker->Close();
    });
}

void TfrmKaoShi::Timer2Timer()
{
    ErrorGuard::Run(this, [this] {
        Timer2->stop();
        if (m_screen == Screen::Intro1) {
            showScreen(Screen::Intro2);
        }
    });
}

void TfrmKaoShi::Label9Click()
{
    ErrorGuard::Run(this, [this] { showScreen(Screen::Intro3); });
}

void TfrmKaoShi::Label10Click()
{
    ErrorGuard::Run(this, [this] { showScreen(Screen::Intro4); });
}

void TfrmKaoShi::Label11Click()
{
    // Leaving before the exam starts: nothing is tallied or stored.
    ErrorGuard::Run(this, [this] { done(QDialog::Rejected); });
}

void TfrmKaoShi::Label12Click()
{
    ErrorGuard::Run(this, [this] { showScreen(Screen::Exam); });
}

void TfrmKaoShi::moveFocusAway()
{
    m_ui->Panel9->setFocus(Qt::OtherFocusReason);
}

void TfrmKaoShi::stepTo(int index)
{
    Item_Index = index;
    ShowItem();
}

void TfrmKaoShi::Label13Click()
{
    ErrorGuard::Run(this, [this] {
        moveFocusAway();
        // With no entry to stop at, the entry shown stays shown and answerable.
        const int index = GetNextItemIndex(-1, 1);
        if (index >= 0) {
            stepTo(index);
        }
    });
}

void TfrmKaoShi::Label14Click()
{
    ErrorGuard::Run(this, [this] {
        moveFocusAway();
        stepTo(std::max(0, GetNextItemIndex(Item_Index, -1)));
    });
}

void TfrmKaoShi::Label15Click()
{
    ErrorGuard::Run(this, [this] {
        moveFocusAway();
        stepTo(std::min(ItemList.Count() - 1, GetNextItemIndex(Item_Index, 1)));
    });
}

void TfrmKaoShi::Label16Click()
{
    ErrorGuard::Run(this, [this] {
        moveFocusAway();
        const int count = ItemList.Count();
        const int index = GetNextItemIndex(count, -1);
        if (index < count) {
            stepTo(index);
        }
    });
}

void TfrmKaoShi::Label17Click()
{
    ErrorGuard::Run(this, [this] {
        if (FontSizeCur > MinFontSize) {
            --FontSizeCur;
            SetFontSize(FontSizeCur);
        }
    });
}

void TfrmKaoShi::Label18Click()
{
    ErrorGuard::Run(this, [this] {
        FontSizeCur = FontSizeOra;
        SetFontSize(FontSizeCur);
    });
}

void TfrmKaoShi::Label19Click()
{
    ErrorGuard::Run(this, [this] {
        if (FontSizeCur < MaxFontSize) {
            ++FontSizeCur;
            SetFontSize(FontSizeCur);
        }
    });
}

void TfrmKaoShi::sbShowAnswerClick()
{
    ErrorGuard::Run(this, [this] { ToggleAnswerPanel(m_ui->PanelAnswer, m_ui->sbShowAnswer); });
}

void TfrmKaoShi::cpDanXuanExpand()
{
    ErrorGuard::Run(this, [this] { m_navigator->ExpandOnly(ExamNavigator::DanXuan); });
}

void TfrmKaoShi::cpDuoXuanExpand()
{
    ErrorGuard::Run(this, [this] { m_navigator->ExpandOnly(ExamNavigator::DuoXuan); });
}

void TfrmKaoShi::cpPanDuanExpand()
{
    ErrorGuard::Run(this, [this] { m_navigator->ExpandOnly(ExamNavigator::PanDuan); });
}

void TfrmKaoShi::cpFenXiExpand()
{
    ErrorGuard::Run(this, [this] { m_navigator->ExpandOnly(ExamNavigator::FenXi); });
}
