#include "shell/ApplicationSetup.h"
#include "shell/WebBrowser.h"

#include <QFile>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

#include <memory>
#include <optional>

// The real web engine behind the document pages, started with the program's
// flags: a local page given as a file URL (with characters that a path joined
// by hand would break) loads and shows its title; an address that cannot be
// reached gets the engine's own error page, in Chinese. Left out of the
// sanitizer pass (see tests/CMakeLists.txt).
class TestWebBrowser : public QObject
{
    Q_OBJECT

private slots:
    void loadsALocalPage();
    void unreachableAddressSaysSoInChinese();
};

namespace {

// The text the view shows now; empty when the engine does not say in time.
QString shownText(QWebEngineView* view)
{
    // The answer may come after this gives up waiting: it writes to state it shares.
    const auto answer = std::make_shared<std::optional<QString>>();
    view->page()->toPlainText([answer](const QString& text) { *answer = text; });
    return QTest::qWaitFor([&] { return answer->has_value(); }, 10000) ? **answer : QString();
}

} // namespace

void TestWebBrowser::loadsALocalPage()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("考试 #1?%.htm"));
    QFile page(path);
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>考试指南</title></head>"
               "<body>本地页面</body></html>");
    page.close();

    WebBrowser browser;
    browser.resize(400, 300);
    browser.show();
    QSignalSpy loaded(browser.view(), &QWebEngineView::loadFinished);
    browser.Navigate(QUrl::fromLocalFile(path));

    QVERIFY(loaded.wait(60000));
    QCOMPARE(loaded.first().first().toBool(), true);
    QTRY_COMPARE_WITH_TIMEOUT(browser.view()->title(), QStringLiteral("考试指南"), 10000);
}

void TestWebBrowser::unreachableAddressSaysSoInChinese()
{
    // A port that was just free: nothing answers there.
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    probe.close();

    WebBrowser browser;
    browser.resize(400, 300);
    browser.show();
    QSignalSpy loaded(browser.view(), &QWebEngineView::loadFinished);
    browser.Navigate(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port)));
    QVERIFY(loaded.wait(60000));
    QCOMPARE(loaded.first().first().toBool(), false);

    // The failed page gives way to the engine's own error page.
    QTRY_VERIFY2_WITH_TIMEOUT(shownText(browser.view()).contains(QStringLiteral("无法访问此网站")),
                              qPrintable(shownText(browser.view())), 30000);
}

int main(int argc, char** argv)
{
    // The engine starts with the program's flags and GL context sharing.
    PrepareApplication();
    QApplication app(argc, argv);
    TestWebBrowser test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_webbrowser.moc"
