#include "platform/ui/MessageBox.h"
#include "shell/ApplicationSetup.h"
#include "shell/Startup.h"
#include "shell/TMainForm.h"
#include "shell/WebBrowser.h"
#include "store/Globals.h"
#include "tests/support/Controls.h"
#include "tests/support/FixtureBank.h"
#include "tests/support/OnScreen.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QSignalSpy>
#include <QWebEngineView>
#include <QtTest>

#include <memory>

// The main window with the real web engine on an X server without a GPU, set
// up as the program sets itself up: the 考试指南 page shows its document on
// the screen, and beside the running engine the message boxes and drop-down
// lists still show as they paint themselves. Left out of the sanitizer pass
// with the other tests of the engine (see tests/CMakeLists.txt).
class TestOnScreenWeb : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void guidePageShowsItsDocument();
    void boxesAndListsBesideTheEngine();

private:
    // Opens 考试指南 and waits until its start page has loaded and shows on
    // the screen; empty when it does, otherwise what the screen shows.
    QString openGuide();
    // The share of the guide page's area on the screen that shows the page's colour.
    double pageColourShare() const;

    std::unique_ptr<FixtureBank> m_bank;
    std::unique_ptr<TrainerWindows> m_windows;
    TMainForm* m_w = nullptr;
};

namespace {

// The start page is this one colour but for its heading, so that what the
// screen shows of it can be told from black or an empty view.
const QColor PageColour(0x1e, 0x8c, 0x4a);

bool Near(QRgb pixel, const QColor& colour)
{
    constexpr int Tolerance = 12;
    return qAbs(qRed(pixel) - colour.red()) <= Tolerance && qAbs(qGreen(pixel) - colour.green()) <= Tolerance
           && qAbs(qBlue(pixel) - colour.blue()) <= Tolerance;
}

} // namespace

void TestOnScreenWeb::init()
{
    BankSource s;
    s.courses = {{"C9", "会计基础", ""}};
    s.chapters = {{"Z1", "第一章 总论", "C9", "1"}};
    s.questions = {MakeQuestion("1001", "Z1", "1")};
    m_bank = std::make_unique<FixtureBank>(s);

    QVERIFY(QDir(ApplicationDir).mkpath(QStringLiteral("html")));
    QFile page(AppPath(QStringLiteral("html"), QStringLiteral("ks_dg.htm")));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write(QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>考试指南</title>"
                              "<style>html,body{margin:0;height:100%;background:%1;color:#fff}</style></head>"
                              "<body><h1>考试指南</h1></body></html>")
                   .arg(PageColour.name())
                   .toUtf8());
    page.close();

    m_windows = OnScreen::ShowProgram(m_bank->dir(), ShellServices::System());
    QVERIFY(m_windows);
    m_w = m_windows->mainForm.get();
}

void TestOnScreenWeb::cleanup()
{
    m_w = nullptr;
    m_windows.reset();
    m_bank.reset();
}

QString TestOnScreenWeb::openGuide()
{
    QWebEngineView* view = Controls::child<WebBrowser>(m_w, QStringLiteral("WebBrowserKSZN"))->view();
    QSignalSpy loaded(view, &QWebEngineView::loadFinished);
    Controls::click(m_w, QStringLiteral("SpeedButton5"));
    if (!loaded.wait(60000) || !loaded.first().first().toBool()) {
        return QStringLiteral("the start page did not load");
    }
    // The heading and the scroll bar take the rest.
    if (!QTest::qWaitFor([this] { return pageColourShare() > 0.6; }, 30000)) {
        return QStringLiteral("%1 of the page's area shows its colour").arg(pageColourShare());
    }
    return {};
}

double TestOnScreenWeb::pageColourShare() const
{
    const auto* view = Controls::child<WebBrowser>(m_w, QStringLiteral("WebBrowserKSZN"))->view();
    const QPoint at = view->mapTo(m_w, QPoint(0, 0));
    const QImage shown = m_w->screen()
                             ->grabWindow(m_w->winId(), at.x(), at.y(), view->width(), view->height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    qsizetype matching = 0;
    for (int y = 0; y < shown.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
        for (int x = 0; x < shown.width(); ++x) {
            matching += Near(line[x], PageColour) ? 1 : 0;
        }
    }
    return shown.isNull() ? 0.0 : double(matching) / (double(shown.width()) * shown.height());
}

void TestOnScreenWeb::guidePageShowsItsDocument()
{
    const QString page = openGuide();
    QVERIFY2(page.isEmpty(), qPrintable(page));
}

void TestOnScreenWeb::boxesAndListsBesideTheEngine()
{
    const QString page = openGuide();
    QVERIFY2(page.isEmpty(), qPrintable(page));

    TMainForm* parent = m_w;
    const QString box =
        OnScreen::BoxMismatch([parent] { MessageBox::Notice(QStringLiteral("本次练习的记录将无法保存。"), parent); });
    QVERIFY2(box.isEmpty(), qPrintable(box));

    Controls::click(m_w, QStringLiteral("SpeedButton3"));
    const QString list = OnScreen::ListMismatch(Controls::child<QComboBox>(m_w, QStringLiteral("cbKeCheng")));
    QVERIFY2(list.isEmpty(), qPrintable(list));

    const QString window = OnScreen::Mismatch(m_w);
    QVERIFY2(window.isEmpty(), qPrintable(window));
}

int main(int argc, char** argv)
{
    return OnScreen::RunOnOwnXServer(argc, argv, [](int count, char** arguments) {
        PrepareApplication();
        QApplication app(count, arguments);
        TestOnScreenWeb test;
        return QTest::qExec(&test, count, arguments);
    });
}

#include "tst_onscreenweb.moc"
