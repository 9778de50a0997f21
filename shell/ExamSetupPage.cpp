#include "shell/ExamSetupPage.h"

#include "platform/ui/ErrorGuard.h"
#include "practice/Fonts.h"
#include "practice/TfrmKaoShi.h"
#include "shell/ChapterButtonList.h"
#include "shell/CourseBox.h"
#include "shell/ExamRunDriver.h"
#include "shell/PageLook.h"
#include "shell/ResultPage.h"
#include "shell/RunLauncher.h"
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
{
    m_ui->setupUi(this);
    m_papers = std::make_unique<ChapterButtonList>(m_ui->ScrollBoxKaoShiContents, m_ui->layoutKaoShiPapers,
                                                   QStringLiteral("sbKaoShi"));
    applyLook();

    ResultLabels labels;
    labels.KeCheng = m_ui->lblKaoShiKeCheng;
    labels.ZhangJie = m_ui->lblKaoShiZhangJie;
    labels.KaiShi = m_ui->lblKaoShiKaiShi;
    labels.YongShi = m_ui->lblKaoShiYongShi;
    labels.ZongGong = m_ui->lblKaoShiZongGong;
    labels.YiDa = m_ui->lblKaoShiYiDa;
    labels.WeiDa = m_ui->lblKaoShiWeiDa;
    labels.Dui = m_ui->lblKaoShiDui;
    labels.Cuo = m_ui->lblKaoShiCuo;
    labels.ManFen = m_ui->lblKaoShiManFen;
    labels.DeFen = m_ui->lblKaoShiDeFen;
    labels.ZhengQueLv = m_ui->lblKaoShiZhengQueLv;
    m_result = std::make_unique<ResultPage>(ResultKind::Exam, labels, m_ui->pnlKSRight, m_ui->gbKaoShi,
                                            m_ui->dbKaoShiInfo);
    m_ui->pnlKSRight->setCurrentWidget(m_ui->dbKaoShiInfo);

    connectHandlers();
}

ExamSetupPage::~ExamSetupPage() = default;

const std::vector<QPushButton*>& ExamSetupPage::PaperButtons() const
{
    return m_papers->Buttons();
}

void ExamSetupPage::SetExamWindow(TfrmKaoShi* window)
{
    m_window = window;
}

TfrmKaoShi& ExamSetupPage::window() const
{
    TfrmKaoShi* window = m_window ? m_window : frmKaoShi;
    if (!window) {
        throw std::logic_error("the mock-exam window does not exist");
    }
    return *window;
}

void ExamSetupPage::applyLook()
{
    // Designer keeps fonts in points; the page is drawn in pixels.
    QFont pageFont(SongTi);
    pageFont.setPixelSize(14);
    setFont(pageFont);

    for (QLabel* heading : {m_ui->KSHead1, m_ui->KSHead2, m_ui->KSHead3}) {
        heading->setFont(BoldFont());
    }
    for (QLabel* label : {m_ui->lblDangQianShiJuan, m_ui->lblKaoShiJuan}) {
        label->setFont(PixelFont(19, true));
        SetTextColor(label, Qt::blue);
    }
    // Paper names come from the bank: shown as they stand.
    m_ui->lblKaoShiJuan->setTextFormat(Qt::PlainText);

    m_ui->sbKaiShiKaoShi->setFont(PixelFont(16, true));
    m_ui->SpeedButton30->setFont(PixelFont(16, true));
    for (QToolButton* button : {m_ui->sbKaiShiKaoShi, m_ui->SpeedButton30}) {
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
    const QString framed = FramedButtonStyle();
    for (QToolButton* button : {m_ui->SpeedButton30, m_ui->sbKaiShiKaoShi, m_ui->SpeedButton23, m_ui->SpeedButton22,
                                m_ui->SpeedButton20, m_ui->SpeedButton19}) {
        button->setStyleSheet(framed);
    }
    m_ui->pnlKSZitiYuLan->setFont(PixelFont(16));
    QPalette white = m_ui->ScrollBoxKaoShiContents->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_ui->ScrollBoxKaoShiContents->setPalette(white);
    m_ui->ScrollBoxKaoShiContents->setAutoFillBackground(true);

    // The result page.
    m_ui->lblKaoShiTitle->setFont(PixelFont(19, true));
    for (QLabel* label : {m_ui->lblKaoShiKeCheng, m_ui->lblKaoShiZhangJie, m_ui->lblKaoShiKaiShi, m_ui->lblKaoShiYongShi}) {
        label->setFont(PixelFont(12));
    }
    for (QLabel* label : {m_ui->lblKaoShiManFen, m_ui->lblKaoShiDeFen, m_ui->lblKaoShiZhengQueLv}) {
        label->setFont(PixelFont(19, true));
    }
}

void ExamSetupPage::connectHandlers()
{
    connect(m_ui->cbKaoShi, &QComboBox::currentIndexChanged, this, &ExamSetupPage::cbKaoShiChange);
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
    m_ui->lblKaoShiJuan->setText(NoPaperCaption);
    m_ui->sbKaiShiKaoShi->setEnabled(false);
    showCounts({});
    m_ui->cbKaoShiJIShi->setChecked(true);
    m_ui->edtKaoShiShiJian->setText(ExamMinutes);

    CourseBox::Fill(m_ui->cbKaoShi);
    cbKaoShiChange();
}

void ExamSetupPage::cbKaoShiChange()
{
    ErrorGuard::Run(this, [this] {
        m_ui->pnlKSRight->setCurrentWidget(m_ui->dbKaoShiInfo);
        const TKeCheng* chosen = CourseBox::Chosen(m_ui->cbKaoShi);
        if (!chosen) {
            return;
        }
        const TKeCheng course = *chosen;

        const QString prefix = course.KeChengName.left(4);
        if (prefix == QStringLiteral("会计基础")) {
            m_ui->lblFenXiTi->setText(QStringLiteral("计算分析题："));
        } else if (prefix == QStringLiteral("财经法规")) {
            m_ui->lblFenXiTi->setText(QStringLiteral("案例分析题："));
        }

        // The counts stay until a paper is chosen; the start waits for one.
        m_ui->lblKaoShiJuan->setText(NoPaperCaption);
        m_ui->sbKaiShiKaoShi->setEnabled(false);
        window().KeChengID = course.KeChengID;
        window().KeChengName = course.KeChengName;

        m_papers->Clear();
        DataModuleMain->GetZhangJIe(course.KeChengID, KeChengTypeShiJuan);
        m_papers->Fill(this, &ExamSetupPage::sbKaoShiClick);
    });
}

// -------------------------------------------------------------------- paper

void ExamSetupPage::sbKaoShiClick()
{
    ErrorGuard::Run(this, [this] {
        m_ui->pnlKSRight->setCurrentWidget(m_ui->dbKaoShiInfo);
        const TKeCheng* course = CourseBox::Chosen(m_ui->cbKaoShi);
        if (!course) {
            return;
        }
        const QString courseId = course->KeChengID;
        const TZhangJie* paper = m_papers->EntryOf(sender());
        if (!paper) {
            return;
        }
        m_chosenPaper = *paper;
        window().ZhangJieID = m_chosenPaper.ZhangJieID;
        window().ZhangJieName = m_chosenPaper.ZhangJieName;
        m_ui->lblKaoShiJuan->setText(m_chosenPaper.ZhangJieName);
        SelectKaoShi(courseId, m_chosenPaper.ZhangJieID);
        m_ui->sbKaiShiKaoShi->setEnabled(true);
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
    m_ui->lblKaoshiCnt->setText(QString::number(counts.total()));
    m_ui->lblKSDanXuanCnt->setText(QString::number(counts.dan));
    m_ui->lblKSDuoXuanCnt->setText(QString::number(counts.duo));
    m_ui->lblKSPanDuanCnt->setText(QString::number(counts.pan));
    m_ui->lblKSFenXiCnt->setText(QString::number(counts.fen));
}

void ExamSetupPage::seKSZiTiDaXiaoChange()
{
    ErrorGuard::Run(this, [this] {
        QFont font = m_ui->pnlKSZitiYuLan->font();
        font.setPointSize(m_ui->seKSZiTiDaXiao->value());
        m_ui->pnlKSZitiYuLan->setFont(font);
    });
}

// ------------------------------------------------------------------ starting

void ExamSetupPage::startExam(const TypeCounts& counts, bool random)
{
    TfrmKaoShi& w = window();
    w.LXMode = LXModeFirst;
    w.DanXunCnt = counts.dan;
    w.DuoXuanCnt = counts.duo;
    w.PanDuanCnt = counts.pan;
    w.FenXiCnt = counts.fen;
    const int fontSize = m_ui->seKSZiTiDaXiao->value();
    w.SetFontSize(fontSize);
    w.FontSizeOra = fontSize;
    w.FontSizeCur = fontSize;

    ExamRunDriver driver(w, random ? ExamRunDriver::Paper::Random : ExamRunDriver::Paper::Chosen);
    RunLauncher::Start(driver, *m_result, RunLauncher::ResultWhen::Accepted);
}

void ExamSetupPage::sbKaiShiKaoShiClick()
{
    ErrorGuard::Run(this, [this] {
        // A random exam since the paper click wrote its own paper fields:
        // the exam is on the paper the page shows.
        window().ZhangJieID = m_chosenPaper.ZhangJieID;
        window().ZhangJieName = m_chosenPaper.ZhangJieName;
        startExam(m_paperCounts, false);
    });
}

void ExamSetupPage::SpeedButton30Click()
{
    ErrorGuard::Run(this, [this] {
        const TKeCheng* course = CourseBox::Chosen(m_ui->cbKaoShi);
        if (!course) {
            return;
        }
        TfrmKaoShi& w = window();
        w.KeChengID = course->KeChengID;
        w.KeChengName = course->KeChengName;
        w.ZhangJieID.clear();
        w.ZhangJieName = RandomPaperName;
        TypeCounts counts;
        counts.dan = RandomChoiceCount;
        counts.duo = RandomChoiceCount;
        counts.pan = RandomChoiceCount;
        counts.fen = RandomAnalysisCount;
        startExam(counts, true);
    });
}

// ------------------------------------------------------------- result page

void ExamSetupPage::ShowResultKS()
{
    m_result->Show(window());
}

void ExamSetupPage::review(const QString& mode)
{
    ErrorGuard::Run(this, [this, &mode] {
        ExamRunDriver driver(window());
        RunLauncher::Review(driver, mode, *m_result);
    });
}

void ExamSetupPage::SpeedButton23Click()
{
    review(LXModeView);
}

void ExamSetupPage::SpeedButton22Click()
{
    review(LXModeError);
}

void ExamSetupPage::SpeedButton20Click()
{
    review(LXModeNotFinish);
}

void ExamSetupPage::SpeedButton19Click()
{
    review(LXModeNew);
}
