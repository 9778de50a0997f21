#include "shell/PracticeSetupPage.h"

#include "platform/Clock.h"
#include "platform/ui/ErrorGuard.h"
#include "practice/rules/RunRules.h"
#include "practice/TfrmZhangJie.h"
#include "shell/PracticeRunDriver.h"
#include "shell/ResultPage.h"
#include "shell/RunCounts.h"
#include "shell/RunLauncher.h"
#include "shell/SetupChoice.h"
#include "shell/SetupPageLook.h"
#include "shell/SetupResult.h"
#include "shell/TypeCountLabels.h"
#include "store/Codes.h"
#include "store/DataModule.h"
#include "store/Globals.h"
#include "store/Int32Range.h"
#include "ui_PracticeSetupPage.h"

#include <QPushButton>

namespace {

const QString NoChapterCaption = QStringLiteral("请选择章节。。。");
// The both auto-advance fields start every program run with this many seconds.
constexpr int AutoAdvanceStartSeconds = 500;

QString number(qint64 value)
{
    return QString::number(value);
}

} // namespace

PracticeSetupPage::PracticeSetupPage(QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::PracticeSetupPage>())
    , m_window(frmZhangJie, "the chapter-practice window does not exist")
{
    m_ui->setupUi(this);

    SetupChoice::Controls choice;
    choice.courses = m_ui->cbKeCheng;
    choice.entryArea = m_ui->ScrollBoxZhangJieContents;
    choice.entryLayout = m_ui->layoutZhangJie;
    choice.entryPrefix = QStringLiteral("sbZhangJie");
    choice.area = m_ui->pnlZJRight;
    choice.home = m_ui->gbTiKuXinXi;
    choice.chosenName = m_ui->lblXuanZeZhangJie;
    choice.noChoice = NoChapterCaption;
    choice.start = m_ui->sbKaiShiLianXi;
    choice.analysisCaption = m_ui->lblfenxi;
    choice.analysisTick = m_ui->cbFenXi;
    choice.clearCounts = [this] { showChapterCounts({}); };
    m_choice = std::make_unique<SetupChoice>(
        choice, KeChengTypeZhangJie, [this]() -> RunContract& { return window(); }, this,
        &PracticeSetupPage::sbZhangJieClick);
    m_result = std::make_unique<SetupResult>(this, ResultKind::Practice, QStringLiteral("lblRes"), m_ui->pnlZJRight,
                                             m_ui->gbRes, m_ui->gbTiKuXinXi,
                                             [this] { return std::make_unique<PracticeRunDriver>(window()); });
    applyLook();

    connectHandlers();
}

PracticeSetupPage::~PracticeSetupPage() = default;

const std::vector<QPushButton*>& PracticeSetupPage::ChapterButtons() const
{
    return m_choice->Buttons();
}

void PracticeSetupPage::SetPracticeWindow(TfrmZhangJie* window)
{
    m_window.Set(window);
}

void PracticeSetupPage::applyLook()
{
    SetupPageLook look;
    look.headings = {m_ui->TKHead1, m_ui->TKHead2, m_ui->TKHead3, m_ui->JHHead1, m_ui->JHHead2, m_ui->JHHead3};
    look.choiceCaptions = {m_ui->lblDangQianZhangJie, m_ui->lblXuanZeZhangJie, m_ui->lblJHCTDangQian,
                           m_ui->lblJHCT_CAP};
    look.startButtons = {m_ui->sbKaiShiLianXi, m_ui->sbJHCTKaiShiLianXi};
    look.fontPreviews = {m_ui->pnlZitiYuLan, m_ui->pnlJHCTZitiYuLan};
    look.whiteAreas = {m_ui->ScrollBoxZhangJieContents, m_ui->pnlCTZQ};
    ApplySetupPageLook(this, look);
    // The review's caption is shown as it stands, as the chapter's name is.
    m_ui->lblJHCT_CAP->setTextFormat(Qt::PlainText);
}

void PracticeSetupPage::connectHandlers()
{
    connect(m_ui->cbKeCheng, &QComboBox::currentIndexChanged, this, &PracticeSetupPage::cbKeChengChange);
    connect(m_ui->cbKeCheng, &QComboBox::activated, this, &PracticeSetupPage::cbKeChengSelect);
    // Every change of the tick counts, also one made in code.
    connect(m_ui->cbZhangJieAll, &QCheckBox::toggled, this, &PracticeSetupPage::cbZhangJieAllClick);
    connect(m_ui->seZiTiDaXiao, &QSpinBox::valueChanged, this, &PracticeSetupPage::seZiTiDaXiaoChange);
    connect(m_ui->seJHCT_fontsize, &QSpinBox::valueChanged, this, &PracticeSetupPage::seJHCT_fontsizeChange);
    connect(m_ui->sbKaiShiLianXi, &QToolButton::clicked, this, &PracticeSetupPage::sbKaiShiLianXiClick);
    connect(m_ui->SpeedButton24, &QToolButton::clicked, this, &PracticeSetupPage::SpeedButton24Click);
    connect(m_ui->SpeedButton27, &QToolButton::clicked, this, &PracticeSetupPage::SpeedButton27Click);
    connect(m_ui->SpeedButton28, &QToolButton::clicked, this, &PracticeSetupPage::SpeedButton28Click);
    connect(m_ui->SpeedButton29, &QToolButton::clicked, this, &PracticeSetupPage::SpeedButton29Click);
    connect(m_ui->sbJHCTKaiShiLianXi, &QToolButton::clicked, this, &PracticeSetupPage::sbJHCTKaiShiLianXiClick);
    connect(m_ui->SpeedButton14, &QToolButton::clicked, this, &PracticeSetupPage::SpeedButton14Click);
    connect(m_ui->SpeedButton15, &QToolButton::clicked, this, &PracticeSetupPage::SpeedButton15Click);
    connect(m_ui->SpeedButton17, &QToolButton::clicked, this, &PracticeSetupPage::SpeedButton17Click);
    connect(m_ui->SpeedButton18, &QToolButton::clicked, this, &PracticeSetupPage::SpeedButton18Click);
}

void PracticeSetupPage::FormCreate()
{
    m_ui->seQieHuanMiaoShu->setValue(AutoAdvanceStartSeconds);
    m_ui->seJHCTQieHuanMiaoShu->setValue(AutoAdvanceStartSeconds);
}

// ------------------------------------------------------------ opening, course

void PracticeSetupPage::Open()
{
    m_ui->cbZhangJieAll->setChecked(true);
    m_ui->cbDaTiSuDu->setChecked(true);
    m_ui->cbShunXu->setChecked(true);

    m_choice->Open();
    cbKeChengChange();
}

void PracticeSetupPage::cbKeChengChange()
{
    ErrorGuard::Run(this, [this] { m_choice->ChangeCourse(); });
}

void PracticeSetupPage::cbKeChengSelect()
{
    ErrorGuard::Run(this, [this] { m_choice->PickCourse(); });
}

// ------------------------------------------------------------------ chapter

void PracticeSetupPage::sbZhangJieClick()
{
    ErrorGuard::Run(this, [this] {
        m_choice->ChooseEntry(sender(), [this](const QString& courseId, const TZhangJie& chapter) {
            SelectZhangJie(courseId, chapter.ZhangJieID);
        });
    });
}

TypeCountLabels PracticeSetupPage::chapterCountLabels() const
{
    return {m_ui->lblZhangJieCnt, m_ui->lblZJDanXuanCnt, m_ui->lblZJDuoXuanCnt, m_ui->lblZJPanDuanCnt,
            m_ui->lblZJFenxiCnt};
}

void PracticeSetupPage::SelectZhangJie(const QString& KeCheng_ID, const QString& ZhangJie_ID)
{
    qint32 zong = 0;
    TypeCounts counts;
    DataModuleMain->GetItemCnt(KeCheng_ID, ZhangJie_ID, zong, counts.dan, counts.duo, counts.pan, counts.fen);
    showChapterCounts(counts);
}

void PracticeSetupPage::showChapterCounts(const TypeCounts& counts)
{
    m_chapterCounts = counts;
    chapterCountLabels().Show(counts);
    // Each count field offers its category's questions, all of them at first.
    const std::pair<QSpinBox*, qint32> fields[] = {
        {m_ui->seDanXunShuLiang, counts.dan},
        {m_ui->seDuoXuanShuLiang, counts.duo},
        {m_ui->sePanDuanShuLiang, counts.pan},
        {m_ui->seFenXiShuLiang, counts.fen},
    };
    for (const auto& [field, count] : fields) {
        field->setMaximum(count);
        field->setValue(count);
    }
}

void PracticeSetupPage::cbZhangJieAllClick()
{
    ErrorGuard::Run(this, [this] {
        const bool choose = !m_ui->cbZhangJieAll->isChecked();
        for (QWidget* control : {static_cast<QWidget*>(m_ui->cbDanXuan), static_cast<QWidget*>(m_ui->seDanXunShuLiang),
                                 static_cast<QWidget*>(m_ui->cbDuoXuan), static_cast<QWidget*>(m_ui->seDuoXuanShuLiang),
                                 static_cast<QWidget*>(m_ui->cbPanDuan), static_cast<QWidget*>(m_ui->sePanDuanShuLiang),
                                 static_cast<QWidget*>(m_ui->cbFenXi), static_cast<QWidget*>(m_ui->seFenXiShuLiang)}) {
            control->setEnabled(choose);
        }
    });
}

void PracticeSetupPage::seZiTiDaXiaoChange()
{
    ErrorGuard::Run(this, [this] { PreviewFontSize(m_ui->pnlZitiYuLan, m_ui->seZiTiDaXiao->value()); });
}

void PracticeSetupPage::seJHCT_fontsizeChange()
{
    ErrorGuard::Run(this, [this] { PreviewFontSize(m_ui->pnlJHCTZitiYuLan, m_ui->seJHCT_fontsize->value()); });
}

// ------------------------------------------------------------------ starting

void PracticeSetupPage::writeSummaryCaptions(const TypeCounts& counts)
{
    auto caption = [](const QString& before, qint64 value) { return before + number(value) + QStringLiteral("题"); };
    window().SetSummaryCaptions(
        caption(QStringLiteral("本次题量共："), counts.total()), caption(QStringLiteral("单选题量为："), counts.dan),
        caption(QStringLiteral("多选题量为："), counts.duo), caption(QStringLiteral("判断题量为："), counts.pan),
        caption(m_ui->lblfenxi->text(), counts.fen));
}

void PracticeSetupPage::startRun(const TypeCounts& counts, int fontSize, bool autoAdvance, int seconds,
                                 const std::function<void()>& writeOwn)
{
    TfrmZhangJie& w = window();
    PracticeRunDriver driver(w, autoAdvance, seconds);
    RunLauncher::Start(driver, m_result->Page(), RunLauncher::ResultWhen::Always, [&] {
        writeOwn();
        WriteRunCounts(w, counts);
        w.SetFontSize(fontSize);
        writeSummaryCaptions(counts);
    });
}

void PracticeSetupPage::sbKaiShiLianXiClick()
{
    ErrorGuard::Run(this, [this] {
        TypeCounts counts;
        if (m_ui->cbZhangJieAll->isChecked()) {
            // The whole chapter, whatever the count fields were set to before.
            counts = m_chapterCounts;
        } else {
            auto chosen = [](const QCheckBox* box, const QSpinBox* spin) {
                return box->isChecked() ? spin->value() : 0;
            };
            counts.dan = chosen(m_ui->cbDanXuan, m_ui->seDanXunShuLiang);
            counts.duo = chosen(m_ui->cbDuoXuan, m_ui->seDuoXuanShuLiang);
            counts.pan = chosen(m_ui->cbPanDuan, m_ui->sePanDuanShuLiang);
            counts.fen = chosen(m_ui->cbFenXi, m_ui->seFenXiShuLiang);
        }
        startRun(counts, m_ui->seZiTiDaXiao->value(), m_ui->cbDaTiSuDu->isChecked(), m_ui->seQieHuanMiaoShu->value(),
                 [this] { window().LXMode = LXModeFirst; });
    });
}

// ------------------------------------------------------------------- reviews

void PracticeSetupPage::showReviewCounts(const TypeCounts& counts)
{
    m_reviewCounts = counts;
    TypeCountLabels{m_ui->lblJHCT_all, m_ui->lblJHCT_danxuan, m_ui->lblJHCT_duoxuan, m_ui->lblJHCT_panduan,
                    m_ui->lblJHCT_fenxi}
        .Show(counts);
    // The range is counted in questions, as the review keeps them: left as
    // it is, it runs every question of the review.
    m_ui->seJHCT_select->setValue(ClampToInt32(counts.total()));
}

void PracticeSetupPage::SpeedButton24Click()
{
    ErrorGuard::Run(this, [this] {
        m_ui->pnlCTZQ->hide();
        m_ui->gbJHCT->setTitle(QStringLiteral("精华类练习"));
        m_ui->lblJHCT_CAP->setText(QStringLiteral("精华类练习"));
        m_ui->pnlZJRight->setCurrentWidget(m_ui->gbJHCT);
        qint32 zong = 0;
        TypeCounts counts;
        DataModuleMain->GetJHItemCnt(zong, counts.dan, counts.duo, counts.pan, counts.fen);
        showReviewCounts(counts);
        m_ui->sbJHCTKaiShiLianXi->setEnabled(true);
        window().LXMode = LXModeJingHua;
    });
}

void PracticeSetupPage::SpeedButton27Click()
{
    ErrorGuard::Run(this, [this] {
        m_ui->gbJHCT->setTitle(QStringLiteral("错题类练习"));
        m_ui->lblJHCT_CAP->setText(QStringLiteral("错题类练习"));
        m_ui->pnlZJRight->setCurrentWidget(m_ui->gbJHCT);
        m_ui->pnlCTZQ->show();
        m_ui->pnlCTZQ->raise();
        const QDate today = Clock::Today();
        m_ui->rbWeek->setText(
            QStringLiteral("最近一周错题(%1至今天)").arg(today.addDays(-7).toString(QStringLiteral("yyyy-MM-dd"))));
        m_ui->rbMonth->setText(
            QStringLiteral("最近一月错题(%1至今天)").arg(today.addDays(-30).toString(QStringLiteral("yyyy-MM-dd"))));
        window().LXMode = LXModeCuoTi;
        m_ui->sbJHCTKaiShiLianXi->setEnabled(false);
    });
}

void PracticeSetupPage::SpeedButton28Click()
{
    ErrorGuard::Run(this, [this] {
        int daysBack = 0;
        if (m_ui->rbWeek->isChecked()) {
            daysBack = 7;
        } else if (m_ui->rbMonth->isChecked()) {
            daysBack = 30;
        } else if (m_ui->rbAll->isChecked()) {
            daysBack = 1000;
        }
        const QString firstDay = Clock::Today().addDays(-daysBack).toString(ErrDateFormat);
        qint32 zong = 0;
        TypeCounts counts;
        DataModuleMain->GetCTItemCnt(zong, counts.dan, counts.duo, counts.pan, counts.fen, firstDay);
        showReviewCounts(counts);
        m_ui->sbJHCTKaiShiLianXi->setEnabled(true);
        m_ui->pnlCTZQ->hide();
        window().CT_Start = firstDay;
    });
}

void PracticeSetupPage::SpeedButton29Click()
{
    ErrorGuard::Run(this, [this] { m_ui->pnlCTZQ->hide(); });
}

void PracticeSetupPage::sbJHCTKaiShiLianXiClick()
{
    ErrorGuard::Run(this, [this] {
        // The run mode was written by the set-up button; a review writes no
        // course or chapter, so its result carries the last chapter choice.
        startRun(m_reviewCounts, m_ui->seJHCT_fontsize->value(), m_ui->cbJHCTDaTiSuDu->isChecked(),
                 m_ui->seJHCTQieHuanMiaoShu->value(), [this] {
                     TfrmZhangJie& w = window();
                     w.JHCT_Select = m_ui->seJHCT_select->value();
                     w.JHCT_Start = m_ui->seJHCT_start->value();
                 });
    });
}

// ------------------------------------------------------------- result page

void PracticeSetupPage::ShowResultZJ()
{
    m_result->Page().Show(window());
}

void PracticeSetupPage::SpeedButton14Click()
{
    m_result->Review(LXModeView);
}

void PracticeSetupPage::SpeedButton15Click()
{
    m_result->Review(LXModeError);
}

void PracticeSetupPage::SpeedButton17Click()
{
    m_result->Review(LXModeNotFinish);
}

void PracticeSetupPage::SpeedButton18Click()
{
    m_result->Review(LXModeNew);
}
