#include "platform/ui/MessageBox.h"
#include "shell/TMainForm.h"
#include "store/Globals.h"
#include "tests/support/FixtureBank.h"
#include "tests/support/RecordingBrowser.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include <memory>
#include <optional>

// The exam-guide and help pages of the main window: their start pages, one
// button per listed document, and where a document button may lead.
class TestDocumentPage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startPageAndButtons_data();
    void startPageAndButtons();
    void aSecondShowingReusesTheButtons();
    void documentAddresses_data();
    void documentAddresses();
    void surplusButtonsAreHiddenAndInert();
    void aDatabaseErrorLeavesTheStartPage();

private:
    void open(const BankSource& source);
    void showPage(const QString& topBarButton);
    RecordingBrowser* browser(const QString& name) const;
    QList<QPushButton*> buttons(const QString& pageName) const;
    QPushButton* button(const QString& name) const;

    std::unique_ptr<FixtureBank> m_bank;
    std::unique_ptr<TMainForm> m_w;
    std::optional<MessageBoxScript> m_boxes;
};

namespace {

struct PageCase
{
    const char* topBarButton;
    const char* page;
    const char* browser;
    const char* prefix;
    const char* startPage;
};
const PageCase Guide = {"SpeedButton5", "PanelKaoShiZhiNan", "WebBrowserKSZN", "sbKaoShiDaGang", "ks_dg.htm"};
const PageCase Help = {"SpeedButton9", "PanelHelp", "WebBrowserHelp", "sbHelp", "about.htm"};

QUrl HtmlFile(const QString& name)
{
    return QUrl::fromLocalFile(QDir::cleanPath(AppPath(QStringLiteral("html"), name)));
}

BankSource WithDocuments(const std::vector<DocumentRow>& guides, const std::vector<DocumentRow>& helps = {})
{
    BankSource source;
    source.guides = guides;
    source.helps = helps;
    return source;
}

} // namespace

void TestDocumentPage::init()
{
    m_boxes.emplace();
}

void TestDocumentPage::cleanup()
{
    m_w.reset();
    m_boxes.reset();
    m_bank.reset();
}

void TestDocumentPage::open(const BankSource& source)
{
    m_bank = std::make_unique<FixtureBank>(source);
    QDir(ApplicationDir).mkpath(QStringLiteral("html/sub"));
    for (const QString name : {"ks_dg.htm", "about.htm", "guide.htm", "a#b?c%d.htm", "sub/page.htm"}) {
        QFile page(AppPath(QStringLiteral("html"), name));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("<html><body>page</body></html>");
    }
    m_w = std::make_unique<TMainForm>(RecordingServices());
    m_boxes->clear(); // the fixture has no top-bar pictures
}

void TestDocumentPage::showPage(const QString& topBarButton)
{
    m_w->findChild<QToolButton*>(topBarButton)->click();
}

RecordingBrowser* TestDocumentPage::browser(const QString& name) const
{
    auto* found = dynamic_cast<RecordingBrowser*>(m_w->findChild<DocumentBrowser*>(name));
    if (!found) {
        qFatal("no browser %s", qPrintable(name));
    }
    return found;
}

QList<QPushButton*> TestDocumentPage::buttons(const QString& pageName) const
{
    return m_w->findChild<QWidget*>(pageName)->findChildren<QPushButton*>();
}

QPushButton* TestDocumentPage::button(const QString& name) const
{
    auto* found = m_w->findChild<QPushButton*>(name);
    if (!found) {
        qFatal("no button %s", qPrintable(name));
    }
    return found;
}

void TestDocumentPage::startPageAndButtons_data()
{
    QTest::addColumn<bool>("guide");
    QTest::addColumn<int>("documents");
    QTest::newRow("exam guide, empty") << true << 0;
    QTest::newRow("exam guide, three") << true << 3;
    QTest::newRow("help, empty") << false << 0;
    QTest::newRow("help, three") << false << 3;
}

void TestDocumentPage::startPageAndButtons()
{
    QFETCH(bool, guide);
    QFETCH(int, documents);
    const PageCase& page = guide ? Guide : Help;
    const PageCase& other = guide ? Help : Guide;
    std::vector<DocumentRow> rows;
    const QStringList names = {"考试大纲", "A&B 说明", "<b>报考</b>指南"};
    for (int i = 0; i < documents; ++i) {
        rows.push_back({names[i], QStringLiteral("guide.htm"), QStringLiteral("TRUE")});
    }
    open(guide ? WithDocuments(rows) : WithDocuments({}, rows));
    m_w->show();

    showPage(page.topBarButton);
    QCOMPARE(m_w->currentPage()->objectName(), QString::fromLatin1(page.page));
    QCOMPARE(browser(page.browser)->navigations, QList<QUrl>{HtmlFile(page.startPage)});
    QVERIFY(browser(other.browser)->navigations.isEmpty());
    QVERIFY(m_boxes->shown().isEmpty());

    const QList<QPushButton*> made = buttons(page.page);
    QCOMPARE(made.size(), documents);
    QVERIFY(buttons(other.page).isEmpty());
    for (int i = 0; i < documents; ++i) {
        QPushButton* b = button(page.prefix + QString::number(i));
        QVERIFY(!b->isHidden());
        QCOMPARE(b->size(), QSize(160, 30));
        // Captions are the names as they stand: '&' marks no shortcut, tags are text.
        QCOMPARE(b->text().replace(QLatin1String("&&"), QLatin1String("&")), names[i]);
        QCOMPARE(b->text().count(QLatin1Char('&')), names[i].count(QLatin1Char('&')) * 2);
        if (i > 0) {
            QPushButton* above = button(page.prefix + QString::number(i - 1));
            QCOMPARE(b->x(), above->x());
            QCOMPARE(b->y() - above->y(), 32);
        }
    }
}

void TestDocumentPage::aSecondShowingReusesTheButtons()
{
    open(WithDocuments({{"一", "guide.htm", "TRUE"}, {"二", "guide.htm", "TRUE"}}, {{"帮助", "guide.htm", "TRUE"}}));
    showPage(Guide.topBarButton);
    const QList<QPushButton*> first = buttons(Guide.page);
    button("sbKaoShiDaGang1")->click();

    showPage(Help.topBarButton);
    showPage(Guide.topBarButton);
    QCOMPARE(buttons(Guide.page), first);
    QCOMPARE(buttons(Help.page).size(), 1);
    // Start page, the document, the start page again: one navigation per showing.
    QCOMPARE(browser(Guide.browser)->navigations,
             (QList<QUrl>{HtmlFile("ks_dg.htm"), HtmlFile("guide.htm"), HtmlFile("ks_dg.htm")}));
    QCOMPARE(browser(Help.browser)->navigations, QList<QUrl>{HtmlFile("about.htm")});
}

void TestDocumentPage::documentAddresses_data()
{
    QTest::addColumn<QString>("flag");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("shown"); // a file of html/ ("html:NAME"), a web address, or empty: refused

    QTest::newRow("true") << "true"
                          << "guide.htm"
                          << "html:guide.htm";
    QTest::newRow("True") << "True"
                          << "guide.htm"
                          << "html:guide.htm";
    QTest::newRow("TRUE, # ? % in the name") << "TRUE"
                                             << "a#b?c%d.htm"
                                             << "html:a#b?c%d.htm";
    QTest::newRow("TRUE, backslashes") << "TRUE"
                                       << "sub\\page.htm"
                                       << "html:sub/page.htm";
    QTest::newRow("TRUE, a detour inside") << "TRUE"
                                           << "sub/../guide.htm"
                                           << "html:guide.htm";
    QTest::newRow("FALSE, https") << "FALSE"
                                  << "https://kzp.mof.gov.cn/a?b=1#c"
                                  << "https://kzp.mof.gov.cn/a?b=1#c";
    QTest::newRow("empty flag, http") << ""
                                      << "http://example.com/"
                                      << "http://example.com/";
    QTest::newRow("flag not trimmed") << " TRUE"
                                      << "https://example.org/x"
                                      << "https://example.org/x";

    QTest::newRow("TRUE, up out of html") << "TRUE"
                                          << "../Data/sys.mdb"
                                          << "";
    QTest::newRow("TRUE, up with backslashes") << "TRUE"
                                               << "..\\Data\\sys.mdb"
                                               << "";
    QTest::newRow("TRUE, deeper then out") << "TRUE"
                                           << "sub/../../Data/sys.mdb"
                                           << "";
    QTest::newRow("TRUE, absolute") << "TRUE"
                                    << "/etc/passwd"
                                    << "";
    QTest::newRow("TRUE, drive") << "TRUE"
                                 << "C:\\Windows\\win.ini"
                                 << "";
    QTest::newRow("TRUE, empty") << "TRUE"
                                 << ""
                                 << "";
    QTest::newRow("FALSE, file") << "FALSE"
                                 << "file:///etc/passwd"
                                 << "";
    QTest::newRow("FALSE, javascript") << "FALSE"
                                       << "javascript:alert(1)"
                                       << "";
    QTest::newRow("FALSE, data") << "FALSE"
                                 << "data:text/html,<b>x</b>"
                                 << "";
    QTest::newRow("FALSE, ftp") << "FALSE"
                                << "ftp://example.com/a"
                                << "";
    QTest::newRow("FALSE, no host") << "FALSE"
                                    << "http:///a"
                                    << "";
    QTest::newRow("FALSE, a bare name") << "FALSE"
                                        << "guide.htm"
                                        << "";
}

void TestDocumentPage::documentAddresses()
{
    QFETCH(QString, flag);
    QFETCH(QString, address);
    QFETCH(QString, shown);
    open(WithDocuments({{"文档", address, flag}}));
    showPage(Guide.topBarButton);
    RecordingBrowser* guide = browser(Guide.browser);
    guide->navigations.clear();

    button("sbKaoShiDaGang0")->click();
    if (shown.isEmpty()) {
        QVERIFY(guide->navigations.isEmpty());
        QCOMPARE(m_boxes->shown().size(), 1);
        QCOMPARE(m_boxes->last().caption, QStringLiteral("提示"));
    } else {
        const QUrl expected = shown.startsWith(QLatin1String("html:")) ? HtmlFile(shown.mid(5)) : QUrl(shown);
        QCOMPARE(guide->navigations, QList<QUrl>{expected});
        QVERIFY(m_boxes->shown().isEmpty());
        if (expected.isLocalFile()) {
            QVERIFY(QFile::exists(expected.toLocalFile()));
        }
    }
}

void TestDocumentPage::surplusButtonsAreHiddenAndInert()
{
    open(WithDocuments({{"一", "guide.htm", "TRUE"}, {"二", "guide.htm", "TRUE"}, {"三", "guide.htm", "TRUE"}}));
    showPage(Guide.topBarButton);
    m_bank->rewrite(WithDocuments({{"新", "sub/page.htm", "TRUE"}}));

    showPage(Guide.topBarButton);
    QCOMPARE(buttons(Guide.page).size(), 3);
    QCOMPARE(button("sbKaoShiDaGang0")->text(), QStringLiteral("新"));
    QVERIFY(!button("sbKaoShiDaGang0")->isHidden());
    QVERIFY(button("sbKaoShiDaGang1")->isHidden());
    QVERIFY(button("sbKaoShiDaGang2")->isHidden());

    RecordingBrowser* guide = browser(Guide.browser);
    guide->navigations.clear();
    button("sbKaoShiDaGang2")->click();
    QVERIFY(guide->navigations.isEmpty());
    button("sbKaoShiDaGang0")->click();
    QCOMPARE(guide->navigations, QList<QUrl>{HtmlFile("sub/page.htm")});
    QVERIFY(m_boxes->shown().isEmpty());
}

void TestDocumentPage::aDatabaseErrorLeavesTheStartPage()
{
    open(WithDocuments({{"一", "guide.htm", "TRUE"}, {"二", "sub/page.htm", "TRUE"}}));
    showPage(Guide.topBarButton);
    button("sbKaoShiDaGang1")->click();
    showPage(QStringLiteral("SpeedButton3"));
    m_bank->exec(QStringLiteral("drop table tabKaoShiZhiNan"));

    showPage(Guide.topBarButton);
    QCOMPARE(m_boxes->shown().size(), 1);
    QCOMPARE(m_w->currentPage()->objectName(), QString::fromLatin1(Guide.page));
    RecordingBrowser* guide = browser(Guide.browser);
    QCOMPARE(guide->last(), HtmlFile("ks_dg.htm"));
    // The buttons stay, and so does the list they stand for: each still
    // opens its document.
    QCOMPARE(buttons(Guide.page).size(), 2);
    guide->navigations.clear();
    button("sbKaoShiDaGang1")->click();
    QCOMPARE(guide->navigations, QList<QUrl>{HtmlFile("sub/page.htm")});
    QCOMPARE(m_boxes->shown().size(), 1);
}

QTEST_MAIN(TestDocumentPage)
#include "tst_documentpage.moc"
