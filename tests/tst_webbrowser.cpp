#include "shell/WebBrowser.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEngineView>
#include <QtTest>

// The real web engine behind the document pages: a local page given as a file
// URL (with characters that a path joined by hand would break) loads and shows
// its title. Left out of the sanitizer pass (see tests/CMakeLists.txt).
class TestWebBrowser : public QObject
{
    Q_OBJECT

private slots:
    void loadsALocalPage();
};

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

int main(int argc, char** argv)
{
    // The web engine shares its GL context with the widgets, as in the program.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestWebBrowser test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_webbrowser.moc"
