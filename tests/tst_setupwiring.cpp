/*
 * Tests the wiring shared by both set-up pages. First, which run window a page's PageRunWindow
 * returns. Second, how FindResultLabels and SetupResult find a result group's labels by a name
 * prefix, style them, and report a missing one. Third, what a review shows when its run window
 * cannot be made, and which fonts, colours and frames ApplySetupPageLook and PreviewFontSize give
 * a page. Each test gets a fresh MessageBoxScript from init, and cleanup clears the shared
 * programsWindow pointer so no row sees another's window.
 */
#include "platform/ui/MessageBox.h"
#include "practice/Fonts.h"
#include "shell/PageLook.h"
#include "shell/PageRunWindow.h"
#include "shell/RunWindowDriver.h"
#include "shell/SetupPageLook.h"
#include "shell/SetupResult.h"
#include "store/Codes.h"

#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>
#include <QtTest>

#include <memory>
#include <optional>
#include <stdexcept>

// The pieces both set-up pages are wired from that their own tests do not
// reach: which run window a page drives, the result group's labels found by
// name and the error a missing one raises, the page look, and a review
// command whose run window is missing.
class TestSetupWiring : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void runWindowOfAPage_data();
    void runWindowOfAPage();
    void resultGroupWiredByName();
    void aMissingResultLabelIsNamed_data();
    void aMissingResultLabelIsNamed();
    void aReviewWithoutRunWindowShowsTheError();
    void setupPageLook();

private:
    // Made anew before each test and dropped after it, so texts() holds only the boxes that test's
    // code showed.
    std::optional<MessageBoxScript> m_boxes;
};

namespace {

// Carries only an id, so the value Get() returns shows which of the two pointers the page used.
struct FakeWindow
{
    int id = 0;
};

// The program-wide window pointer the page is built with. The test sets it only after the
// PageRunWindow exists and still expects that window, so Get has to read this variable at call
// time.
FakeWindow* programsWindow = nullptr;

const char* const ResultFields[] = {"KeCheng", "ZhangJie", "KaiShi", "YongShi", "ZongGong",   "YiDa",     "WeiDa",
                                    "Dui",     "Cuo",      "ManFen", "DeFen",   "ZhengQueLv", "WeiBaoCun"};

// A page's right-hand stack: the home group and a result group whose labels
// are named prefix + field, beside labels of another prefix.
struct ResultFixture
{
    // For every name, an unnamed label and an "lblOther" label come before the "lblRes" one. A
    // lookup that ignored the prefix, or took the first child, would return the wrong widget. The
    // empty default matches no name, so every label is made.
    explicit ResultFixture(const QString& missing = QString())
    {
        home = new QWidget(&area);
        group = new QWidget(&area);
        area.addWidget(home);
        area.addWidget(group);
        area.setCurrentWidget(group);
        QStringList names{QStringLiteral("Title")};
        for (const char* field : ResultFields) {
            names << QLatin1String(field);
        }
        for (const QString& name : names) {
            new QLabel(group); // unnamed, never found
            auto* other = new QLabel(group);
            other->setObjectName(QStringLiteral("lblOther") + name);
            if (name != missing) {
                auto* label = new QLabel(group);
                label->setObjectName(QStringLiteral("lblRes") + name);
            }
        }
    }

    // Returns null for the label left out as missing.
    QLabel* label(const QString& name) const { return group->findChild<QLabel*>(QStringLiteral("lblRes") + name); }

    // Declared before the pointers it owns: home and group are its children and die with it.
    QStackedWidget area;
    QWidget* home = nullptr;
    QWidget* group = nullptr;
};

} // namespace

void TestSetupWiring::init()
{
    m_boxes.emplace();
}

void TestSetupWiring::cleanup()
{
    programsWindow = nullptr;
    m_boxes.reset();
}

void TestSetupWiring::runWindowOfAPage_data()
{
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<bool>("programs");
    QTest::addColumn<int>("expected"); // 0: the error

    QTest::newRow("the page's own before the program's") << true << true << 1;
    QTest::newRow("the page's own") << true << false << 1;
    QTest::newRow("the program's when the page has none") << false << true << 2;
    QTest::newRow("neither") << false << false << 0;
}

void TestSetupWiring::runWindowOfAPage()
{
    QFETCH(bool, chosen);
    QFETCH(bool, programs);
    QFETCH(int, expected);

    FakeWindow own{1};
    FakeWindow program{2};
    // Built while programsWindow is still null, as a page is built before the program's window.
    PageRunWindow<FakeWindow> window(programsWindow, "no window");
    // The program's window comes into being after the page.
    programsWindow = programs ? &program : nullptr;
    if (chosen) {
        window.Set(&own);
    }
    // Zero marks the row where neither window exists, so Get must throw with the given message.
    if (expected == 0) {
        QVERIFY_THROWS_EXCEPTION(std::logic_error, window.Get());
    } else {
        QCOMPARE(window.Get().id, expected);
    }
}

void TestSetupWiring::resultGroupWiredByName()
{
    ResultFixture f;
    const ResultLabels labels = FindResultLabels(f.group, QStringLiteral("lblRes"));
    QLabel* const found[] = {labels.KeCheng, labels.ZhangJie,   labels.KaiShi,   labels.YongShi, labels.ZongGong,
                             labels.YiDa,    labels.WeiDa,      labels.Dui,      labels.Cuo,     labels.ManFen,
                             labels.DeFen,   labels.ZhengQueLv, labels.WeiBaoCun};
    for (size_t i = 0; i < std::size(ResultFields); ++i) {
        QCOMPARE(found[i], f.label(QLatin1String(ResultFields[i])));
    }

    // The result group shows its run's names in small print and its score
    // large; the page opens on its home group.
    SetupResult result(nullptr, ResultKind::Practice, QStringLiteral("lblRes"), &f.area, f.group, f.home, {});
    QCOMPARE(f.area.currentWidget(), f.home);
    // Title is styled as well, although it is not one of the ResultLabels fields.
    for (const char* name : {"Title", "ManFen", "DeFen", "ZhengQueLv"}) {
        QCOMPARE(f.label(QLatin1String(name))->font().pixelSize(), 19);
        QVERIFY2(f.label(QLatin1String(name))->font().bold(), name);
    }
    for (const char* name : {"KeCheng", "ZhangJie", "KaiShi", "YongShi"}) {
        QCOMPARE(f.label(QLatin1String(name))->font().pixelSize(), 12);
    }
    QVERIFY(!f.label(QStringLiteral("ZongGong"))->font().bold());
}

void TestSetupWiring::aMissingResultLabelIsNamed_data()
{
    QTest::addColumn<QString>("missing");
    QTest::newRow("first") << QStringLiteral("KeCheng");
    QTest::newRow("last") << QStringLiteral("ZhengQueLv");
    QTest::newRow("title") << QStringLiteral("Title");
}

void TestSetupWiring::aMissingResultLabelIsNamed()
{
    QFETCH(QString, missing);
    ResultFixture f(missing);
    try {
        SetupResult result(nullptr, ResultKind::Exam, QStringLiteral("lblRes"), &f.area, f.group, f.home, {});
        QFAIL("a result group without its label was wired");
    } catch (const std::logic_error& e) {
        // The message has to end with the full label name, e.g. " lblResKeCheng". The "title" row
        // shows that a missing Title label also stops the wiring.
        QVERIFY2(QString::fromUtf8(e.what()).endsWith(QStringLiteral(" lblRes") + missing), e.what());
    }
}

void TestSetupWiring::aReviewWithoutRunWindowShowsTheError()
{
    ResultFixture f;
    QWidget page;
    SetupResult result(
        &page, ResultKind::Exam, QStringLiteral("lblRes"), &f.area, f.group, f.home,
        []() -> std::unique_ptr<RunWindowDriver> { throw std::logic_error("the mock-exam window does not exist"); });
    // The factory's exception does not escape Review: its text becomes the only message box, and
    // the stack is left on the home group.
    result.Review(LXModeView);
    QCOMPARE(m_boxes->texts(), QStringList{"the mock-exam window does not exist"});
    QCOMPARE(f.area.currentWidget(), f.home);
}

void TestSetupWiring::setupPageLook()
{
    QWidget page;
    auto* heading = new QLabel(&page);
    auto* caption = new QLabel(&page);
    auto* plain = new QLabel(&page);
    auto* start = new QToolButton(&page);
    auto* other = new QToolButton(&page);
    auto* preview = new QLabel(&page);
    auto* white = new QWidget(&page);

    SetupPageLook look;
    look.headings = {heading};
    look.choiceCaptions = {caption};
    look.startButtons = {start};
    look.fontPreviews = {preview};
    look.whiteAreas = {white};
    // Only the widgets listed in look get their special treatment. The page's other widgets, such
    // as plain and other, show the defaults checked below.
    ApplySetupPageLook(&page, look);

    QCOMPARE(page.font().family(), SongTi);
    QCOMPARE(plain->font().pixelSize(), 14);
    QVERIFY(!plain->font().bold());
    QVERIFY(heading->font().bold());
    QCOMPARE(caption->font().pixelSize(), 19);
    QVERIFY(caption->font().bold());
    QCOMPARE(caption->palette().color(QPalette::WindowText), QColor(Qt::blue));
    // An unlisted label keeps the page's text colour; only captions turn blue.
    QCOMPARE(plain->palette().color(QPalette::WindowText), page.palette().color(QPalette::WindowText));
    QCOMPARE(start->font().pixelSize(), 16);
    QVERIFY(start->font().bold());
    QCOMPARE(start->toolButtonStyle(), Qt::ToolButtonTextOnly);
    QCOMPARE(other->toolButtonStyle(), Qt::ToolButtonIconOnly);
    // Every tool button of the page is framed, listed or not.
    QCOMPARE(start->styleSheet(), FramedButtonStyle());
    QCOMPARE(other->styleSheet(), FramedButtonStyle());
    QCOMPARE(preview->font().pixelSize(), 16);
    QVERIFY(!preview->font().bold());
    QVERIFY(white->autoFillBackground());
    QCOMPARE(white->palette().color(QPalette::Window), QColor(Qt::white));
    // Only the listed white areas fill their background; the page itself does not.
    QVERIFY(!page.autoFillBackground());

    // A size chosen beside a preview is shown in points.
    PreviewFontSize(preview, 21);
    QCOMPARE(preview->font().pointSize(), 21);
    QCOMPARE(preview->font().family(), SongTi);
}

QTEST_MAIN(TestSetupWiring)
#include "tst_setupwiring.moc"
