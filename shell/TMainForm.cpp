#include "shell/TMainForm.h"

#include "ui_TMainForm.h"

#include "platform/Palette.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Picture.h"
#include "practice/Fonts.h"
#include "shell/DocumentPage.h"
#include "shell/ExamSetupPage.h"
#include "shell/HistoryPage.h"
#include "shell/PracticeSetupPage.h"
#include "store/Globals.h"

#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>

#include <utility>

TMainForm* MainForm = nullptr;

namespace {

// Widths of the three status-bar sections.
constexpr int StatusPanelWidths[] = {400, 50, 50};

} // namespace

TMainForm::TMainForm(ShellServices services, QWidget* parent)
    : QMainWindow(parent)
    , m_ui(std::make_unique<Ui::TMainForm>())
    , m_services(std::move(services))
{
    m_ui->setupUi(this);
    setWindowTitle(ProgramTitle);
    m_guidePage = new DocumentPage(DocumentPageSetup::ExamGuide(), m_services.makeBrowser);
    installPage(m_ui->PanelKaoShiZhiNan, m_guidePage);
    m_helpPage = new DocumentPage(DocumentPageSetup::Help(), m_services.makeBrowser);
    installPage(m_ui->PanelHelp, m_helpPage);
    m_historyPage = new HistoryPage;
    installPage(m_ui->PanelXueXiJinJie, m_historyPage);
    m_practicePage = new PracticeSetupPage;
    installPage(m_ui->PanelZJLX, m_practicePage);
    m_examPage = new ExamSetupPage;
    installPage(m_ui->PanelKaoShi, m_examPage);
    applyLook();
    createStatusPanels();

    connect(m_ui->SpeedButton1, &QToolButton::clicked, this, &TMainForm::SpeedButton1Click);
    connect(m_ui->SpeedButton3, &QToolButton::clicked, this, &TMainForm::SpeedButton3Click);
    connect(m_ui->SpeedButton4, &QToolButton::clicked, this, &TMainForm::SpeedButton4Click);
    connect(m_ui->SpeedButton5, &QToolButton::clicked, this, &TMainForm::SpeedButton5Click);
    connect(m_ui->SpeedButton8, &QToolButton::clicked, this, &TMainForm::SpeedButton8Click);
    connect(m_ui->SpeedButton9, &QToolButton::clicked, this, &TMainForm::SpeedButton9Click);

    FormCreate();
}

TMainForm::~TMainForm()
{
    if (MainForm == this) {
        MainForm = nullptr;
    }
}

void TMainForm::applyLook()
{
    // Designer keeps fonts in points; the window is drawn in pixels.
    setFont(PixelFont(SongTi, 14));

    QPalette top = m_ui->PanelTop->palette();
    top.setColor(QPalette::Window, QColor(Palette::TopBar));
    m_ui->PanelTop->setPalette(top);

    // The client area is 964 x 682, in the middle of the desktop.
    resize(964, 682);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen->availableGeometry()));
    }
}

void TMainForm::createStatusPanels()
{
    for (std::size_t i = 0; i < std::size(StatusPanelWidths); ++i) {
        auto* panel = new QLabel(m_ui->StatusBar);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panel->setTextFormat(Qt::PlainText);
        panel->setFixedWidth(StatusPanelWidths[i]);
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
        m_ui->StatusBar->addWidget(panel);
    }
}

void TMainForm::FormCreate()
{
    // The global lists of the store exist for the life of the program already.
    m_practicePage->FormCreate();
    showPage(m_ui->PanelMain);
    QGuiApplication::setApplicationDisplayName(windowTitle());
    if (auto* first = m_ui->StatusBar->findChild<QLabel*>(QStringLiteral("StatusPanel0"))) {
        first->clear();
    }
    // A picture that cannot be loaded is reported once; the buttons after it
    // keep their captions only, and the window works all the same.
    ErrorGuard::Run(this, [this] { loadTopBarPictures(); });
}

void TMainForm::loadTopBarPictures()
{
    const std::pair<QToolButton*, const char*> pictures[] = {
        {m_ui->SpeedButton1, "1-1.bmp"}, {m_ui->SpeedButton3, "1-3.bmp"}, {m_ui->SpeedButton4, "1-4.bmp"},
        {m_ui->SpeedButton5, "1-5.bmp"}, {m_ui->SpeedButton8, "1-8.bmp"}, {m_ui->SpeedButton9, "1-9.bmp"},
    };
    for (const auto& [button, file] : pictures) {
        button->setIcon(QIcon(LoadPicture(AppPath(QStringLiteral("image"), QString::fromLatin1(file)))));
    }
}

void TMainForm::installPage(QWidget*& slot, QWidget* page)
{
    const int index = m_ui->Pages->indexOf(slot);
    page->setObjectName(slot->objectName());
    m_ui->Pages->insertWidget(index, page);
    m_ui->Pages->removeWidget(slot);
    delete slot;
    slot = page;
}

void TMainForm::showPage(QWidget* page)
{
    m_ui->Pages->setCurrentWidget(page);
}

QWidget* TMainForm::currentPage() const
{
    return m_ui->Pages->currentWidget();
}

// ----------------------------------------------------------------- top bar

void TMainForm::SpeedButton1Click()
{
    ErrorGuard::Run(this, [this] {
        // The product has no site of its own: its home page is the bundled
        // about page, opened in the system's browser. Where the desktop has
        // no browser to hand it to, the user is told which file it was.
        const QString page = AppPath(QStringLiteral("html"), QStringLiteral("about.htm"));
        if (!m_services.openUrl(QUrl::fromLocalFile(page))) {
            MessageBox::Notice(QStringLiteral("无法打开官网首页：%1").arg(QDir::toNativeSeparators(page)), this);
        }
    });
}

void TMainForm::SpeedButton3Click()
{
    ErrorGuard::Run(this, [this] {
        showPage(m_ui->PanelZJLX);
        m_practicePage->Open();
    });
}

void TMainForm::SpeedButton4Click()
{
    ErrorGuard::Run(this, [this] {
        showPage(m_ui->PanelKaoShi);
        m_examPage->Open();
    });
}

void TMainForm::SpeedButton5Click()
{
    openDocumentPage(m_guidePage);
}

void TMainForm::SpeedButton8Click()
{
    ErrorGuard::Run(this, [this] {
        m_historyPage->Open();
        showPage(m_ui->PanelXueXiJinJie);
    });
}

void TMainForm::SpeedButton9Click()
{
    openDocumentPage(m_helpPage);
}

void TMainForm::openDocumentPage(DocumentPage* page)
{
    // The start page shows even when the document list cannot be read.
    ErrorGuard::Run(this, [this, page] {
        page->ShowStartPage();
        showPage(page);
        page->ListDocuments();
    });
}
