#include "shell/ExamSetupPage.h"

#include "platform/ui/ErrorGuard.h"
#include "practice/TfrmKaoShi.h"
#include "shell/CourseBox.h"
#include "shell/ExamRunDriver.h"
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
#include "ui_ExamSetupPage.h"

#include <QPushButton>

namespace {

const QString NoPaperCaption = QStringLiteral("请选择试卷名称");
const QString RandomPaperName = QStringLiteral("随机考试");
// The exam window always counts down this long; the field only shows it.
const QString ExamMinutes = QStringLiteral("60");

// What a random exam draws from the whole course, per category.
constexpr qint32 RandomChoiceCount = 20;
constexpr qint32 RandomAnalysisCount = 2;

} // namespace

ExamSetupPage::ExamSetupPage(QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::ExamSetupPage>())
    , m_window(frmKaoShi, "the mock-exam window does not exist")
{
    m_ui->setupUi(this);

    SetupChoice::Controls choice;
    choice.courses = m_ui->cbKaoShi;
    choice.entryArea = m_ui->ScrollBoxKaoShiContents;
    choice.entryLayout = m_ui->layoutKaoShiPapers;
    choice.entryPrefix = QStringLiteral("sbKaoShi");
    choice.area = m_ui->pnlKSRight;
    choice.home = m_ui->dbKaoShiInfo;
    choice.chosenName = m_ui->lblKaoShiJuan;
    choice.noChoice = NoPaperCaption;
    choice.start = m_ui->sbKaiShiKaoShi;
    choice.analysisCaption = m_ui->lblFenXiTi;
    choice.clearCounts = [this] { showCounts({}); };
    m_choice = std::make_unique<SetupChoice>(
        choice, KeChengTypeShiJuan, [this]() -> RunContract& { return window(); }, this, &ExamSetupPage::sbKaoShiClick);
    m_result = std::make_unique<SetupResult>(this, ResultKind::Exam, QStringLiteral("lblKaoShi"), m_ui->pnlKSRight,
                                             m_ui->gbKaoShi, m_ui->dbKaoShiInfo,
                                             [this] { return std::make_unique<ExamRunDriver>(window()); });
    applyLook();

    connectHandlers();
}

ExamSetupPage::~ExamSetupPage() = default;

const std::vector<QPushButton*>& ExamSetupPage::PaperButtons() const
{
    return m_choice->Buttons();
}

void ExamSetupPage::SetExamWindow(TfrmKaoShi* window)
{
    m_window.Set(window);
}

void ExamSetupPage::applyLook()
{
    SetupPageLook look;
    look.headings = {m_ui->KSHead1, m_ui->KSHead2, m_ui->KSHead3};
    look.choiceCaptions = {m_ui->lblDangQianShiJuan, m_ui->lblKaoShiJuan};
    look.startButtons = {m_ui->sbKaiShiKaoShi, m_ui->SpeedButton30};
    look.fontPreviews = {m_ui->pnlKSZitiYuLan};
    look.whiteAreas = {m_ui->ScrollBoxKaoShiContents};
    ApplySetupPageLook(this, look);
}

void ExamSetupPage::connectHandlers()
{
    connect(m_ui->cbKaoShi, &QComboBox::currentIndexChanged, this, &ExamSetupPage::cbKaoShiChange);
    connect(m_ui->cbKaoShi, &QComboBox::activated, this, &ExamSetupPage::cbKaoShiSelect);
    connect(m_ui->seKSZiTiDaXiao, &QSpinBox::valueChanged, this, &ExamSetupPage::seKSZiTiDaXiaoChange);
    connect(m_ui->sbKaiShiKaoShi, &QToolButton::clicked, this, &ExamSetupPage::sbKaiShiKaoShiClick);
    connect(m_ui->SpeedButton30, &QToolButton::clicked, this, &ExamSetupPage::SpeedButton30Click);
    connect(m_ui->SpeedButton23, &QToolButton::clicked, this, &ExamSetupPage::SpeedButton23Click);
    connect(m_ui->SpeedButton22, &QToolButton::clicked, this, &ExamSetupPage::SpeedButton22Click);
    connect(m_ui->SpeedButton20, &QToolButton::clicked, this, &ExamSetupPage::SpeedButton20Click);
    connect(m_ui->SpeedButton19, &QToolButton::clicked, this, &ExamSetupPage::SpeedButton19Click);
}

// ------------------------------------------------------------ opening, course

void ExamSetupPage::Open()
{
    m_ui->cbKaoShiJIShi->setChecked(true);
    m_ui->edtKaoShiShiJian->setText(ExamMinutes);

    m_choice->Open();
    cbKaoShiChange();
}

void ExamSetupPage::cbKaoShiChange()
{
    ErrorGuard::Run(this, [this] { m_choice->ChangeCourse(); });
}

void ExamSetupPage::cbKaoShiSelect()
{
    ErrorGuard::Run(this, [this] { m_choice->PickCourse(); });
}

// -------------------------------------------------------------------- paper

void ExamSetupPage::sbKaoShiClick()
{
    ErrorGuard::Run(this, [this] {
        m_choice->ChooseEntry(sender(), [this](const QString& courseId, const TZhangJie& paper) {
            // The paper and its counts change together, once both are read.
            SelectKaoShi(courseId, paper.ZhangJieID);
            m_chosenPaper = paper;
        });
    });
}

void ExamSetupPage::SelectKaoShi(const QString& KeCheng_ID, const QString& ZhangJie_ID)
{
    qint32 zong = 0;
    TypeCounts counts;
    DataModuleMain->GetItemCnt(KeCheng_ID, ZhangJie_ID, zong, counts.dan, counts.duo, counts.pan, counts.fen);
    showCounts(counts);
}

void ExamSetupPage::showCounts(const TypeCounts& counts)
{
    m_paperCounts = counts;
    TypeCountLabels{m_ui->lblKaoshiCnt, m_ui->lblKSDanXuanCnt, m_ui->lblKSDuoXuanCnt, m_ui->lblKSPanDuanCnt,
                    m_ui->lblKSFenXiCnt}
        .Show(counts);
}

void ExamSetupPage::seKSZiTiDaXiaoChange()
{
    ErrorGuard::Run(this, [this] { PreviewFontSize(m_ui->pnlKSZitiYuLan, m_ui->seKSZiTiDaXiao->value()); });
}

// ------------------------------------------------------------------ starting

void ExamSetupPage::startExam(const TypeCounts& counts, bool random, const std::function<void()>& writePaper)
{
    TfrmKaoShi& w = window();
    ExamRunDriver driver(w, random ? ExamRunDriver::Paper::Random : ExamRunDriver::Paper::Chosen);
    RunLauncher::Start(driver, m_result->Page(), RunLauncher::ResultWhen::Accepted, [&] {
        writePaper();
        w.LXMode = LXModeFirst;
        WriteRunCounts(w, counts);
        const int fontSize = m_ui->seKSZiTiDaXiao->value();
        w.SetFontSize(fontSize);
        w.FontSizeOra = fontSize;
        w.FontSizeCur = fontSize;
    });
}

void ExamSetupPage::sbKaiShiKaoShiClick()
{
    ErrorGuard::Run(this, [this] {
        // A random exam since the paper click wrote its own paper fields:
        // the exam is on the paper the page shows.
        startExam(m_paperCounts, false, [this] {
            window().ZhangJieID = m_chosenPaper.ZhangJieID;
            window().ZhangJieName = m_chosenPaper.ZhangJieName;
        });
    });
}

void ExamSetupPage::SpeedButton30Click()
{
    ErrorGuard::Run(this, [this] {
        const TKeCheng* course = CourseBox::Chosen(m_ui->cbKaoShi);
        if (!course) {
            return;
        }
        TypeCounts counts;
        counts.dan = RandomChoiceCount;
        counts.duo = RandomChoiceCount;
        counts.pan = RandomChoiceCount;
        counts.fen = RandomAnalysisCount;
        startExam(counts, true, [this, course] {
            TfrmKaoShi& w = window();
            w.KeChengID = course->KeChengID;
            w.KeChengName = course->KeChengName;
            w.ZhangJieID.clear();
            w.ZhangJieName = RandomPaperName;
        });
    });
}

// ------------------------------------------------------------- result page

void ExamSetupPage::ShowResultKS()
{
    m_result->Page().Show(window());
}

void ExamSetupPage::SpeedButton23Click()
{
    m_result->Review(LXModeView);
}

void ExamSetupPage::SpeedButton22Click()
{
    m_result->Review(LXModeError);
}

void ExamSetupPage::SpeedButton20Click()
{
    m_result->Review(LXModeNotFinish);
}

void ExamSetupPage::SpeedButton19Click()
{
    m_result->Review(LXModeNew);
}
