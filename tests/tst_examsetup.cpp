#include "platform/Clock.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/MessageBox.h"
#include "practice/TfrmKaoShi.h"
#include "shell/ExamSetupPage.h"
#include "shell/TMainForm.h"
#include "store/Codes.h"
#include "store/DataModule.h"
#include "store/Globals.h"
#include "tests/support/ChildCounter.h"
#include "tests/support/Controls.h"
#include "tests/support/ExamFixture.h"
#include "tests/support/RecordingBrowser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>

using Result = MessageBox::Result;

// The mock-exam page driven as a user drives it: course, paper, font size and
// start, or the random exam; the exam window runs modally and is left or
// handed in from a queued action; the exam result page and its commands.
class TestExamSetup : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void openingState();
    void openedFromTheMainWindow();
    void analysisCaptionsFollowTheCourse();
    void switchingCoursesLeavesExactlyTheNewPaperButtons();
    void paperExamStart_data();
    void paperExamStart();
    void randomExamStart();
    void whenTheResultPageIsShown_data();
    void whenTheResultPageIsShown();
    void reviewCommandsOfTheExamResultPage();
    void noWrongQuestions();
    void anExamWithoutQuestionsNeverStarts_data();
    void anExamWithoutQuestionsNeverStarts();
    void aNewExamMeetsThePlainRefusalAgain();
    void aStartWhoseLoadFailsChangesNothing_data();
    void aStartWhoseLoadFailsChangesNothing();
    void withoutCoursesNothingStarts();
    void aRefusedOpeningLeavesItsPapersToBeChosen();
    void aRefusedOpeningShowsThePageNotTheLastResult();
    void aCourseWhosePapersWereRefusedIsReadWhenPickedAgain_data();
    void aCourseWhosePapersWereRefusedIsReadWhenPickedAgain();
    void aPaperWhoseCountsAreRefusedIsNotChosen();

private:
    enum class End { HandIn, Leave };

    // The page first, then the exam window it opens.
    Controls::Places places() const { return {m_page, m_f->w.get()}; }
    template <class T>
    T* child(const char* name) const
    {
        return Controls::child<T>(places(), name);
    }
    TfrmKaoShi& w() const { return *m_f->w; }
    QString text(const char* name) const { return Controls::text(places(), name); }
    void click(const char* name) const { Controls::click(places(), name); }
    QString front() const { return child<QStackedWidget>("pnlKSRight")->currentWidget()->objectName(); }
    QStringList paperButtons() const;
    void clickPaper(int index) const { m_page->PaperButtons().at(static_cast<size_t>(index))->click(); }
    void chooseCourse(int index) const { child<QComboBox>("cbKaoShi")->setCurrentIndex(index); }
    // Picks a course in the box's open list as a user does: the box changes
    // its index (no change when the course is the one shown), then reports
    // the pick.
    void pickCourse(int index) const
    {
        chooseCourse(index);
        emit child<QComboBox>("cbKaoShi")->activated(index);
    }
    // Opens the page again as the top bar's "模拟考场" does, an error shown.
    void reopen() const
    {
        ErrorGuard::Run(m_host.get(), [this] { m_page->Open(); });
    }
    // The chosen paper's name, its counts (total, single, multiple,
    // true/false, analysis) and whether the start is enabled.
    QStringList choice() const;

    // Clicks a start or review button and, once the exam window is shown,
    // runs inWindow and ends the run: a fresh exam is walked to its exam
    // screen and handed in (answering Yes to every question), or left on its
    // introduction screen. False when no window opened.
    bool runFrom(const char* button, End end, const std::function<void()>& inWindow = {});

    std::unique_ptr<ExamFixture> m_f;
    std::unique_ptr<QWidget> m_host; // the main window's place: the page and other pages' buttons
    ExamSetupPage* m_page = nullptr;
};

namespace {

// Courses are listed by id, highest first.
enum Course { C9, C3, C2, C1 };

// The exam fixture's bank with one more course, listed first: C9
// "会计基础习题" holds P4 with 20 single, 20 multiple, 20 true/false and 5
// calculation questions, four empty papers and a practice chapter. C3 "珠算"
// has one paper P3 (3 single, 4 multiple), C1 "会计基础" the fixture's P1.
BankSource fixtureSource()
{
    BankSource s = ExamFixture::Source();
    s.courses.push_back({"C9", "会计基础习题", ""});
    s.chapters.push_back({"P4", "大试卷", "C9", "2"});
    s.chapters.push_back({"P5", "试卷五", "C9", "2"});
    s.chapters.push_back({"P6", "试卷六", "C9", "2"});
    s.chapters.push_back({"P7", "试卷七", "C9", "2"});
    s.chapters.push_back({"P8", "试卷八", "C9", "2"});
    s.chapters.push_back({"Z1", "第一章", "C9", "1"});
    for (int i = 1; i <= 20; ++i) {
        for (const char* type : {"1", "2", "3"}) {
            s.questions.push_back(
                MakeQuestion(QStringLiteral("7%1%2").arg(QLatin1String(type)).arg(i, 2, 10, QLatin1Char('0')), "P4",
                             QLatin1String(type), 1, "A"));
        }
    }
    for (int i = 1; i <= 5; ++i) {
        QuestionRow q = MakeQuestion(QStringLiteral("74%1").arg(i, 2, 10, QLatin1Char('0')), "P4", "4", 4, "见各小题");
        q.options = {"100", "", "", "", "", ""};
        s.questions.push_back(q);
    }
    return s;
}

} // namespace

void TestExamSetup::init()
{
    m_f = std::make_unique<ExamFixture>();
    m_f->bank->rewrite(fixtureSource());
    m_host = std::make_unique<QWidget>();
    m_page = new ExamSetupPage(m_host.get());
    m_page->SetExamWindow(m_f->w.get());
    m_page->Open();
}

void TestExamSetup::cleanup()
{
    m_host.reset();
    m_f.reset();
}

QStringList TestExamSetup::paperButtons() const
{
    QStringList captions;
    for (const QPushButton* button : m_page->PaperButtons()) {
        captions << button->objectName() + "=" + button->text();
    }
    return captions;
}

bool TestExamSetup::runFrom(const char* button, End end, const std::function<void()>& inWindow)
{
    bool opened = false;
    QTimer::singleShot(0, this, [&] {
        if (w().isHidden()) {
            return;
        }
        opened = true;
        if (end == End::HandIn && m_f->frontLayer() != QStringLiteral("Panel5")) {
            w().Timer2Timer();
            click("Label9");
            click("Label10");
            click("Label12");
        }
        if (inWindow) {
            inWindow();
        }
        if (end == End::HandIn) {
            m_f->boxes->answer(Result::Yes); // the unanswered summary: every run here leaves some
            m_f->boxes->answer(Result::Yes);
            click("sbEndEx");
            QCOMPARE(m_f->boxes->pending(), 0);
        } else if (m_f->frontLayer() != QStringLiteral("Panel5")) {
            click("Label11");
        }
        if (!w().isHidden()) {
            w().done(QDialog::Rejected);
        }
    });
    click(button);
    QCoreApplication::processEvents(); // a start that opened nothing leaves the action queued
    return opened;
}

void TestExamSetup::openingState()
{
    auto* courses = child<QComboBox>("cbKaoShi");
    QCOMPARE(courses->count(), 4);
    QCOMPARE(courses->itemText(C3), QStringLiteral("珠算"));
    QCOMPARE(courses->currentIndex(), 0);
    QCOMPARE(w().KeChengID, QStringLiteral("C9"));
    QCOMPARE(w().KeChengName, QStringLiteral("会计基础习题"));
    QCOMPARE(paperButtons(), (QStringList{"sbKaoShi0=大试卷", "sbKaoShi1=试卷五", "sbKaoShi2=试卷六",
                                          "sbKaoShi3=试卷七", "sbKaoShi4=试卷八"}));
    QCOMPARE(front(), QStringLiteral("dbKaoShiInfo"));

    // Change what the opening resets, then open again.
    clickPaper(0);
    child<QCheckBox>("cbKaoShiJIShi")->setChecked(false);
    child<QLineEdit>("edtKaoShiShiJian")->setText("45");
    child<QSpinBox>("seKSZiTiDaXiao")->setValue(14);
    chooseCourse(C3);
    ChildCounter counter;
    child<QWidget>("ScrollBoxKaoShiContents")->installEventFilter(&counter);
    m_page->Open();

    QCOMPARE(courses->currentIndex(), 0);
    // The course handler ran once: one set of five buttons was made.
    QCOMPARE(counter.added, 5);
    QCOMPARE(paperButtons().size(), 5);
    QCOMPARE(text("lblKaoShiJuan"), QStringLiteral("请选择试卷名称"));
    for (const char* name :
         {"lblKaoshiCnt", "lblKSDanXuanCnt", "lblKSDuoXuanCnt", "lblKSPanDuanCnt", "lblKSFenXiCnt"}) {
        QCOMPARE(text(name), QStringLiteral("0"));
    }
    QVERIFY(child<QCheckBox>("cbKaoShiJIShi")->isChecked());
    QCOMPARE(child<QLineEdit>("edtKaoShiShiJian")->text(), QStringLiteral("60"));
    QVERIFY(child<QLineEdit>("edtKaoShiShiJian")->isReadOnly());
    QVERIFY(!child<QWidget>("sbKaiShiKaoShi")->isEnabled());
    QVERIFY(child<QWidget>("SpeedButton30")->isEnabled());
    // The font size keeps its value between visits.
    QCOMPARE(child<QSpinBox>("seKSZiTiDaXiao")->value(), 14);
}

void TestExamSetup::openedFromTheMainWindow()
{
    TMainForm mainForm(RecordingServices());
    m_f->boxes->clear(); // the fixture has no top-bar pictures
    frmKaoShi = m_f->w.get();
    auto* page = mainForm.findChild<QWidget*>("PanelKaoShi");
    QVERIFY(qobject_cast<ExamSetupPage*>(page));
    QCOMPARE(page->findChild<QComboBox*>("cbKaoShi")->count(), 0);
    mainForm.findChild<QToolButton*>("SpeedButton4")->click();
    frmKaoShi = nullptr;
    QCOMPARE(mainForm.currentPage(), page);
    QCOMPARE(page->findChild<QComboBox*>("cbKaoShi")->count(), 4);
    QCOMPARE(qobject_cast<ExamSetupPage*>(page)->PaperButtons().size(), size_t{5});
    QVERIFY(m_f->boxes->shown().isEmpty());
}

void TestExamSetup::analysisCaptionsFollowTheCourse()
{
    // The first four characters decide.
    QCOMPARE(text("lblFenXiTi"), QStringLiteral("计算分析题："));
    chooseCourse(C2);
    QCOMPARE(text("lblFenXiTi"), QStringLiteral("案例分析题："));
    QCOMPARE(w().KeChengID, QStringLiteral("C2"));
    // Another course keeps the caption of the one before.
    chooseCourse(C3);
    QCOMPARE(text("lblFenXiTi"), QStringLiteral("案例分析题："));
    QCOMPARE(w().KeChengName, QStringLiteral("珠算"));
    chooseCourse(C1);
    QCOMPARE(text("lblFenXiTi"), QStringLiteral("计算分析题："));
}

void TestExamSetup::switchingCoursesLeavesExactlyTheNewPaperButtons()
{
    // Buttons of the other pages live in the same window.
    QPointer<QPushButton> chapter = new QPushButton(m_host.get());
    chapter->setObjectName("sbZhangJie0");
    QPointer<QPushButton> guide = new QPushButton(m_host.get());
    guide->setObjectName("sbKaoShiDaGang0");
    auto paperNames = [this] {
        QStringList names;
        for (const QObject* b : m_host->findChildren<QPushButton*>()) {
            if (b->objectName().startsWith("sbKaoShi")) {
                names << b->objectName();
            }
        }
        names.sort();
        return names;
    };

    QCOMPARE(paperNames().size(), 6); // five papers and the guide's button
    // The practice page lists chapters into the shared list meanwhile.
    DataModuleMain->GetZhangJIe("C9", KeChengTypeZhangJie);
    chooseCourse(C3);
    QCOMPARE(paperNames(), (QStringList{"sbKaoShi0", "sbKaoShiDaGang0"}));
    QCOMPARE(paperButtons(), QStringList{"sbKaoShi0=小试卷"});
    QVERIFY(chapter && guide);

    // A paper button stands for its own paper, whatever the shared list holds since.
    DataModuleMain->GetZhangJIe("C9", KeChengTypeZhangJie);
    clickPaper(0);
    QCOMPARE(w().ZhangJieID, QStringLiteral("P3"));
    QCOMPARE(text("lblKaoShiJuan"), QStringLiteral("小试卷"));
    QCOMPARE(text("lblKaoshiCnt"), QStringLiteral("7"));
    QVERIFY(child<QWidget>("sbKaiShiKaoShi")->isEnabled());

    // A course change keeps the counts and waits for a paper.
    chooseCourse(C9);
    QCOMPARE(text("lblKaoshiCnt"), QStringLiteral("7"));
    QCOMPARE(text("lblKaoShiJuan"), QStringLiteral("请选择试卷名称"));
    QVERIFY(!child<QWidget>("sbKaiShiKaoShi")->isEnabled());
}

void TestExamSetup::paperExamStart_data()
{
    QTest::addColumn<int>("fontSize"); // 0: as the page opened
    QTest::addColumn<int>("shown");

    QTest::newRow("untouched font size") << 0 << 12;
    QTest::newRow("font size 15") << 15 << 15;
}

void TestExamSetup::paperExamStart()
{
    QFETCH(int, fontSize);
    QFETCH(int, shown);

    clickPaper(0);
    QCOMPARE(text("lblKaoShiJuan"), QStringLiteral("大试卷"));
    QCOMPARE((QStringList{text("lblKaoshiCnt"), text("lblKSDanXuanCnt"), text("lblKSDuoXuanCnt"),
                          text("lblKSPanDuanCnt"), text("lblKSFenXiCnt")}),
             (QStringList{"65", "20", "20", "20", "5"}));
    if (fontSize > 0) {
        child<QSpinBox>("seKSZiTiDaXiao")->setValue(fontSize);
        QCOMPARE(child<QWidget>("pnlKSZitiYuLan")->font().pointSize(), fontSize);
    }
    // The time settings are shown only: the exam counts down 60 minutes.
    child<QCheckBox>("cbKaoShiJIShi")->setChecked(false);

    const bool opened = runFrom("sbKaiShiKaoShi", End::Leave, [&] {
        QCOMPARE(w().LXMode, LXModeFirst);
        QCOMPARE((QList<int>{w().DanXunCnt, w().DuoXuanCnt, w().PanDuanCnt, w().FenXiCnt}),
                 (QList<int>{20, 20, 20, 5}));
        QCOMPARE(ItemList.Count(), 65);
        QCOMPARE(w().KeChengID, QStringLiteral("C9"));
        QCOMPARE(w().ZhangJieID, QStringLiteral("P4"));
        QCOMPARE(w().ZhangJieName, QStringLiteral("大试卷"));
        QCOMPARE(child<QWidget>("meoItem")->font().pointSize(), shown);
        QCOMPARE(w().FontSizeOra, shown);
        QCOMPARE(w().FontSizeCur, shown);
        QCOMPARE(w().StartTime, ExamNow);
        QCOMPARE(w().Test_ID, QStringLiteral("20240520090000"));
        QVERIFY(child<QTimer>("Timer1")->isActive());
        QVERIFY(w().windowState() & Qt::WindowMaximized);
        QVERIFY(w().isModal());
        QVERIFY(KeMuList.Count() > 0);
        QCOMPARE(m_f->frontLayer(), QStringLiteral("PanelPic1"));
    });
    QVERIFY(opened);
    QVERIFY(w().isHidden());
    QVERIFY(!child<QTimer>("Timer1")->isActive());
    QCOMPARE(front(), QStringLiteral("dbKaoShiInfo"));
}

void TestExamSetup::randomExamStart()
{
    chooseCourse(C3);
    clickPaper(0); // whatever paper is shown
    QVERIFY(runFrom("SpeedButton30", End::HandIn, [&] {
        QCOMPARE(w().KeChengID, QStringLiteral("C3"));
        QCOMPARE(w().ZhangJieID, QString());
        QCOMPARE(w().ZhangJieName, QStringLiteral("随机考试"));
        QCOMPARE((QList<int>{w().DanXunCnt, w().DuoXuanCnt, w().PanDuanCnt, w().FenXiCnt}),
                 (QList<int>{20, 20, 20, 2}));
        QCOMPARE(ItemList.Count(), 7); // the whole course holds 3 single and 4 multiple
        QVERIFY(child<QTimer>("Timer1")->isActive());
        QVERIFY(w().windowState() & Qt::WindowMaximized);
    }));
    QCOMPARE(front(), QStringLiteral("gbKaoShi"));
    QCOMPARE(text("lblKaoShiKeCheng"), QStringLiteral("珠算"));
    QCOMPARE(text("lblKaoShiZhangJie"), QStringLiteral("随机考试"));
    QCOMPARE(text("lblKaoShiZongGong"), QStringLiteral("试卷题目数：7题"));
    // The page's labels stay as they were.
    QCOMPARE(text("lblKaoShiJuan"), QStringLiteral("小试卷"));

    // The start button, still enabled, runs the paper the page shows.
    QVERIFY(runFrom("sbKaiShiKaoShi", End::Leave, [&] {
        QCOMPARE(w().ZhangJieID, QStringLiteral("P3"));
        QCOMPARE(w().ZhangJieName, QStringLiteral("小试卷"));
        QCOMPARE(ItemList.Count(), 7);
    }));
}

void TestExamSetup::whenTheResultPageIsShown_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<bool>("handIn");

    QTest::newRow("paper exam handed in") << "sbKaiShiKaoShi" << true;
    QTest::newRow("paper exam left on an introduction screen") << "sbKaiShiKaoShi" << false;
    QTest::newRow("random exam handed in") << "SpeedButton30" << true;
    QTest::newRow("random exam left on an introduction screen") << "SpeedButton30" << false;
}

void TestExamSetup::whenTheResultPageIsShown()
{
    QFETCH(QString, start);
    QFETCH(bool, handIn);

    // An earlier exam's result page is in front.
    chooseCourse(C1);
    clickPaper(0);
    QVERIFY(runFrom("sbKaiShiKaoShi", End::HandIn, [&] { click("cbA"); }));
    QCOMPARE(front(), QStringLiteral("gbKaoShi"));
    QCOMPARE(text("lblKaoShiYiDa"), QStringLiteral("已做完题数：1题"));
    Clock::Advance(90 * 1000);

    QVERIFY(runFrom(start.toLatin1().constData(), handIn ? End::HandIn : End::Leave));
    if (handIn) {
        QCOMPARE(front(), QStringLiteral("gbKaoShi"));
        QCOMPARE(text("lblKaoShiYiDa"), QStringLiteral("已做完题数：0题"));
        QCOMPARE(text("lblKaoShiKaiShi"), QStringLiteral("09:01:30"));
        QCOMPARE(text("lblKaoShiZhangJie"), w().ZhangJieName);
    } else {
        // The page that described the earlier exam gives way: its commands
        // would act on the entries of the exam just left.
        QCOMPARE(front(), QStringLiteral("dbKaoShiInfo"));
    }
}

void TestExamSetup::reviewCommandsOfTheExamResultPage()
{
    chooseCourse(C1);
    clickPaper(0);
    // 1001 right, 1002 wrong, every other entry unanswered.
    QVERIFY(runFrom("sbKaiShiKaoShi", End::HandIn, [&] {
        click("cbA");
        click("Label15");
        click("cbA");
    }));
    const QString runId = w().Test_ID;
    const QDateTime started = w().StartTime;
    QCOMPARE(text("lblKaoShiDui"), QStringLiteral("正确题数：1题"));
    Clock::Advance(10 * 60 * 1000);

    struct Step
    {
        const char* button;
        QString mode;
        int firstIndex;
    };
    const Step steps[] = {
        {"SpeedButton22", LXModeError, 1}, {"SpeedButton20", LXModeNotFinish, 2}, {"SpeedButton23", LXModeView, 0}};
    for (const Step& step : steps) {
        int index = -1;
        bool counting = true;
        bool panel = false;
        QString layer;
        QVERIFY(runFrom(step.button, End::Leave, [&] {
            index = w().Item_Index;
            counting = child<QTimer>("Timer1")->isActive();
            panel = w().AnswerPanelShown();
            layer = m_f->frontLayer();
            w().done(QDialog::Rejected); // closed without a hand-in: the page follows all the same
        }));
        QCOMPARE(w().LXMode, step.mode);
        QCOMPARE(index, step.firstIndex);
        QVERIFY(!counting);
        QCOMPARE(layer, QStringLiteral("Panel5"));
        QCOMPARE(panel, step.mode == LXModeView);
        QCOMPARE(w().Test_ID, runId);
        QCOMPARE(w().StartTime, started);
        QCOMPARE(front(), QStringLiteral("gbKaoShi"));
        QCOMPARE(text("lblKaoShiYongShi"), QStringLiteral("00:10:00"));
    }

    // Redo: every answer cleared, the same run, handed in again.
    QStringList answers;
    QVERIFY(runFrom("SpeedButton19", End::HandIn, [&] {
        for (int i = 0; i < ItemList.Count(); ++i) {
            answers << ItemList.Objects(i)->UserAnswer;
        }
    }));
    QCOMPARE(w().LXMode, LXModeNew);
    QCOMPARE(answers.join(QString()), QString());
    QCOMPARE(text("lblKaoShiYiDa"), QStringLiteral("已做完题数：0题"));
    DataModuleMain->GetXueXiLog();
    QCOMPARE(XueXiLogList.Count(), 1);
    QCOMPARE(XueXiLogList.Strings(0), runId);
}

void TestExamSetup::noWrongQuestions()
{
    chooseCourse(C1);
    clickPaper(0);
    QVERIFY(runFrom("sbKaiShiKaoShi", End::HandIn, [&] { click("cbA"); }));
    m_f->boxes->clear();
    QVERIFY(!runFrom("SpeedButton22", End::Leave));
    QCOMPARE(m_f->boxes->texts(), QStringList{"没有错题！"});
    QCOMPARE(m_f->boxes->last().caption, QStringLiteral("提示"));
    QVERIFY(w().isHidden());
    QCOMPARE(front(), QStringLiteral("gbKaoShi"));
    QCOMPARE(ItemList.Strings(0), QStringLiteral("1001")); // the entries of the exam handed in
}

void TestExamSetup::anExamWithoutQuestionsNeverStarts_data()
{
    QTest::addColumn<QString>("bank"); // SQL run before the start
    QTest::addColumn<int>("course");
    QTest::addColumn<int>("paper"); // -1: none chosen
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("group"); // the group in front, before and after

    QTest::newRow("empty paper") << "" << int(C9) << 1 << "sbKaiShiKaoShi"
                                 << "dbKaoShiInfo";
    // The random exam's button also starts while the last result page is in front.
    QTest::newRow("random exam on a course without questions")
        << "delete from tabItem where Z_ID = 'P3'" << int(C3) << -1 << "SpeedButton30"
        << "gbKaoShi";
}

void TestExamSetup::anExamWithoutQuestionsNeverStarts()
{
    QFETCH(QString, bank);
    QFETCH(int, course);
    QFETCH(int, paper);
    QFETCH(QString, start);
    QFETCH(QString, group);

    // An exam on 珠算 handed in: its result page, its history row.
    chooseCourse(C3);
    clickPaper(0);
    QVERIFY(runFrom("sbKaiShiKaoShi", End::HandIn, [&] { click("cbA"); }));
    const QString runId = w().Test_ID;
    const QDateTime started = w().StartTime;
    Clock::Advance(60 * 1000);

    if (!bank.isEmpty()) {
        m_f->bank->exec(bank);
    }
    if (course != C3) {
        chooseCourse(course);
    }
    if (paper >= 0) {
        clickPaper(paper);
        QCOMPARE(text("lblKaoshiCnt"), QStringLiteral("0"));
    }
    QCOMPARE(front(), group);
    m_f->boxes->clear();

    QVERIFY(!runFrom(start.toLatin1().constData(), End::Leave));
    QCOMPARE(m_f->boxes->texts(), QStringList{"没有试题！"});
    QCOMPARE(m_f->boxes->last().caption, QStringLiteral("提示"));
    QVERIFY(w().isHidden());
    QVERIFY(!child<QTimer>("Timer1")->isActive());
    QCOMPARE(w().Test_ID, runId);
    QCOMPARE(w().StartTime, started);
    // The result page stays as it was.
    QCOMPARE(front(), group);
    QCOMPARE(text("lblKaoShiKeCheng"), QStringLiteral("珠算"));
    QCOMPARE(text("lblKaoShiYiDa"), QStringLiteral("已做完题数：1题"));

    // Its commands find no entry to show, and the earlier exam's history row
    // is not replaced by one of zeros.
    for (const char* review : {"SpeedButton23", "SpeedButton19"}) {
        m_f->boxes->clear();
        QVERIFY2(!runFrom(review, End::HandIn), review);
        QCOMPARE(m_f->boxes->texts(), QStringList{"没有试题！"});
    }
    DataModuleMain->GetXueXiLog();
    QCOMPARE(XueXiLogList.Count(), 1);
    QCOMPARE(XueXiLogList.Strings(0), runId);
    QCOMPARE(XueXiLogList.Objects(0)->T_havdo, QStringLiteral("1"));
}

// An exam left without saving earns its reviews the question at once; the
// next exam started from the page has been refused nothing yet: its first
// refusal is the plain error with its hint, and the exam goes on.
void TestExamSetup::aNewExamMeetsThePlainRefusalAgain()
{
    chooseCourse(C3);
    clickPaper(0);
    RefusedWrites refusal(*m_f->bank, RefusedWrites::Cause::ReadOnly);
    const auto enterExam = [this] {
        w().Timer2Timer();
        click("Label9");
        click("Label10");
        click("Label12");
    };
    const auto handIn = [this](int moreAnswers) {
        m_f->boxes->clear();
        for (int i = 0; i < 2 + moreAnswers; ++i) {
            m_f->boxes->answer(Result::Yes); // the summary, the confirmation, the question
        }
        click("sbEndEx");
    };
    QVERIFY(runFrom("sbKaiShiKaoShi", End::Leave, [&] {
        enterExam();
        handIn(0); // the error
        handIn(1); // the question: leave without saving
    }));
    QCOMPARE(front(), QStringLiteral("gbKaoShi"));
    QCOMPARE(text("lblKaoShiWeiBaoCun"), QStringLiteral("本次成绩未保存。"));
    QVERIFY(!w().ResultStored);

    Clock::Advance(60 * 1000);
    QStringList firstHandIn;
    bool stayed = false;
    QVERIFY(runFrom("sbKaiShiKaoShi", End::Leave, [&] {
        enterExam();
        handIn(0);
        firstHandIn = m_f->boxes->texts();
        stayed = w().isVisible();
        handIn(1);
    }));
    QCOMPARE(firstHandIn.size(), 3);
    QVERIFY2(firstHandIn.last().endsWith(QStringLiteral("\n再试一次仍不能保存时，可以选择不保存成绩而交卷。")),
             qPrintable(firstHandIn.last()));
    QVERIFY(stayed);
    QCOMPARE(w().Test_ID, QStringLiteral("20240520090100"));
}

void TestExamSetup::aStartWhoseLoadFailsChangesNothing_data()
{
    QTest::addColumn<QString>("bank");   // SQL that breaks the bank after the earlier exam
    QTest::addColumn<QString>("review"); // the result page's command clicked afterwards

    // The draw reads the single and multiple choice questions, then a
    // true/false row it cannot read.
    const QString unreadableRow = "update tabItem set I_SCORE = 'broken' where I_ID = '3001'";
    QTest::newRow("a row unreadable, 查看所有答案") << unreadableRow << "SpeedButton23";
    QTest::newRow("a row unreadable, 查看错题") << unreadableRow << "SpeedButton22";
    QTest::newRow("a row unreadable, 未做题目") << unreadableRow << "SpeedButton20";
    QTest::newRow("a row unreadable, 重新练习") << unreadableRow << "SpeedButton19";
    // Every question loads; the account subjects that follow cannot be read.
    QTest::newRow("no account subjects, 查看所有答案") << "drop table tabKeMu"
                                                       << "SpeedButton23";
}

void TestExamSetup::aStartWhoseLoadFailsChangesNothing()
{
    QFETCH(QString, bank);
    QFETCH(QString, review);

    // An exam on 模拟试卷一 handed in: 1001 right, 1002 wrong, the rest unanswered.
    auto answer = [&] {
        click("cbA");
        click("Label15");
        click("cbA");
    };
    chooseCourse(C1);
    clickPaper(0);
    QVERIFY(runFrom("sbKaiShiKaoShi", End::HandIn, answer));
    auto entries = [] {
        QStringList list;
        for (int i = 0; i < ItemList.Count(); ++i) {
            list << ItemList.Strings(i) + "=" + ItemList.Objects(i)->UserAnswer;
        }
        return list;
    };
    auto settings = [&] {
        return QStringList{w().LXMode,
                           w().Test_ID,
                           w().KeChengID,
                           w().KeChengName,
                           w().ZhangJieID,
                           w().ZhangJieName,
                           QString::number(w().DanXunCnt),
                           QString::number(w().DuoXuanCnt),
                           QString::number(w().PanDuanCnt),
                           QString::number(w().FenXiCnt),
                           QString::number(w().FontSizeOra),
                           QString::number(w().FontSizeCur),
                           QString::number(child<QWidget>("meoItem")->font().pointSize()),
                           w().StartTime.toString(TestIDFormat)};
    };
    auto historyRow = [] {
        DataModuleMain->GetXueXiLog();
        QStringList rows;
        for (int i = 0; i < XueXiLogList.Count(); ++i) {
            const TXueXiLog& r = *XueXiLogList.Objects(i);
            rows << QStringList{r.T_ID,   r.T_true, r.T_false, r.T_havdo,   r.T_notdo,
                                r.T_time, r.T_type, r.T_score, r.T_KeCheng, r.T_ZhangJie}
                        .join("|");
        }
        return rows;
    };
    const QStringList entriesBefore = entries();
    const QStringList settingsBefore = settings();
    const QStringList rowBefore = historyRow();
    QCOMPARE(rowBefore.size(), 1);
    QVERIFY(rowBefore[0].endsWith("|会计基础|模拟试卷一"));
    const QString answeredBefore = text("lblKaoShiYiDa");

    // The random exam, in another font size, from the result page.
    child<QSpinBox>("seKSZiTiDaXiao")->setValue(15);
    m_f->bank->exec(bank);
    QCOMPARE(front(), QStringLiteral("gbKaoShi"));
    m_f->boxes->clear();
    QVERIFY(!runFrom("SpeedButton30", End::HandIn));
    QCOMPARE(m_f->boxes->shown().size(), 1);
    QVERIFY2(m_f->boxes->last().text.startsWith(QStringLiteral("题库内容与本程序不符")),
             qPrintable(m_f->boxes->last().text));
    QVERIFY(w().isHidden());
    QVERIFY(!child<QTimer>("Timer1")->isActive());

    // The window, its entries and the result page are as the earlier exam left them.
    QCOMPARE(settings(), settingsBefore);
    QCOMPARE(entries(), entriesBefore);
    QCOMPARE(KeMuList.Count(), 3);
    QCOMPARE(front(), QStringLiteral("gbKaoShi"));
    QCOMPARE(text("lblKaoShiZhangJie"), QStringLiteral("模拟试卷一"));
    QCOMPARE(text("lblKaoShiYiDa"), answeredBefore);

    // Its command reviews the earlier exam and hands it in again as it was.
    int subjects = 0;
    QVERIFY(runFrom(review.toLatin1().constData(), End::HandIn, [&] {
        subjects = child<QTreeWidget>("tvKeMu")->topLevelItemCount();
        if (w().LXMode == LXModeNew) {
            answer();
        }
    }));
    QCOMPARE(subjects, 2);
    QCOMPARE(text("lblKaoShiZhangJie"), QStringLiteral("模拟试卷一"));
    QCOMPARE(text("lblKaoShiYiDa"), answeredBefore);
    QCOMPARE(historyRow(), rowBefore);
}

void TestExamSetup::withoutCoursesNothingStarts()
{
    m_f->bank->exec("delete from tabMoudle");
    w().KeChengID = "C0";
    m_page->Open();
    QCOMPARE(child<QComboBox>("cbKaoShi")->count(), 0);
    // A paper button still shown belongs to no course listed: it chooses nothing.
    clickPaper(0);
    QCOMPARE(text("lblKaoShiJuan"), QStringLiteral("请选择试卷名称"));
    QVERIFY(!runFrom("SpeedButton30", End::Leave));
    QCOMPARE(w().KeChengID, QStringLiteral("C0"));
    QVERIFY(!child<QWidget>("sbKaiShiKaoShi")->isEnabled());
    QVERIFY(m_f->boxes->shown().isEmpty());
}

QStringList TestExamSetup::choice() const
{
    QStringList shown{text("lblKaoShiJuan")};
    for (const char* name :
         {"lblKaoshiCnt", "lblKSDanXuanCnt", "lblKSDuoXuanCnt", "lblKSPanDuanCnt", "lblKSFenXiCnt"}) {
        shown << text(name);
    }
    shown << (child<QWidget>("sbKaiShiKaoShi")->isEnabled() ? "start" : "no start");
    return shown;
}

namespace {

const QString BankLocked = QStringLiteral("题库正被其他程序使用，请稍后再试。");

} // namespace

// Another copy of the program holds the bank when the page is opened again:
// the opening's resets are made and the error is told, while the courses and
// paper buttons shown stay what the program holds, so that once the bank is
// free each of them is chosen with one click.
void TestExamSetup::aRefusedOpeningLeavesItsPapersToBeChosen()
{
    chooseCourse(C3);
    clickPaper(0);
    // The chapter-practice page has read the chapters of another course since.
    DataModuleMain->GetZhangJIe(QStringLiteral("C9"), KeChengTypeZhangJie);

    RefusedWrites refusal(*m_f->bank, RefusedWrites::Cause::Locked);
    reopen();
    QCOMPARE(m_f->boxes->texts(), QStringList{BankLocked});
    QCOMPARE(child<QComboBox>("cbKaoShi")->count(), 4);
    QCOMPARE(child<QComboBox>("cbKaoShi")->currentText(), QStringLiteral("珠算"));
    QCOMPARE(paperButtons(), QStringList{"sbKaoShi0=小试卷"});
    QCOMPARE(choice(), (QStringList{"请选择试卷名称", "0", "0", "0", "0", "0", "no start"}));

    refusal.Lift();
    click("sbKaoShi0");
    QCOMPARE(choice(), (QStringList{"小试卷", "7", "3", "4", "0", "0", "start"}));
    QCOMPARE(w().KeChengID, QStringLiteral("C3"));
    QCOMPARE(w().ZhangJieID, QStringLiteral("P3"));
    QCOMPARE(m_f->boxes->texts(), QStringList{BankLocked});
}

// The page is opened again after an exam, and the bank refuses the course
// list: the page's choice is in front, not the result page of that exam.
void TestExamSetup::aRefusedOpeningShowsThePageNotTheLastResult()
{
    chooseCourse(C3);
    clickPaper(0);
    QVERIFY(runFrom("sbKaiShiKaoShi", End::HandIn));
    QCOMPARE(front(), QStringLiteral("gbKaoShi"));

    RefusedWrites refusal(*m_f->bank, RefusedWrites::Cause::Locked);
    reopen();
    QCOMPARE(m_f->boxes->texts().last(), BankLocked);
    QCOMPARE(front(), QStringLiteral("dbKaoShiInfo"));
}

void TestExamSetup::aCourseWhosePapersWereRefusedIsReadWhenPickedAgain_data()
{
    QTest::addColumn<bool>("byOpening"); // the refused read: the page's opening, else a pick of another course
    QTest::addColumn<int>("course");
    QTest::addColumn<QStringList>("buttons");

    QTest::newRow("another course picked while the bank is held")
        << false << int(C3) << QStringList{"sbKaoShi0=小试卷"};
    QTest::newRow("the page opened while its papers cannot be read")
        << true << int(C9)
        << QStringList{"sbKaoShi0=大试卷", "sbKaoShi1=试卷五", "sbKaoShi2=试卷六", "sbKaoShi3=试卷七",
                       "sbKaoShi4=试卷八"};
}

// The papers of the course shown could not be read: picking that course
// again, the way a candidate tries again, reads them once more, with one
// error box for each read refused. A course whose papers were read is left
// as it is when picked again.
void TestExamSetup::aCourseWhosePapersWereRefusedIsReadWhenPickedAgain()
{
    QFETCH(bool, byOpening);
    QFETCH(int, course);
    QFETCH(QStringList, buttons);

    std::optional<RefusedWrites> refusal;
    if (byOpening) {
        // The course list can be read, its papers cannot.
        m_f->bank->exec("alter table tabZhangJie rename to tabZhangJieAway");
        reopen();
    } else {
        refusal.emplace(*m_f->bank, RefusedWrites::Cause::Locked);
        pickCourse(course);
    }
    QCOMPARE(m_f->boxes->shown().size(), 1);
    QVERIFY(paperButtons().isEmpty());
    QCOMPARE(child<QComboBox>("cbKaoShi")->currentIndex(), course);

    pickCourse(course); // tried again, refused again
    QCOMPARE(m_f->boxes->shown().size(), 2);
    QVERIFY(paperButtons().isEmpty());

    if (byOpening) {
        m_f->bank->exec("alter table tabZhangJieAway rename to tabZhangJie");
    } else {
        refusal.reset();
    }
    pickCourse(course);
    QCOMPARE(paperButtons(), buttons);
    QCOMPARE(m_f->boxes->shown().size(), 2);

    clickPaper(0);
    const QStringList chosen = choice();
    QCOMPARE(chosen.last(), QStringLiteral("start"));
    pickCourse(course);
    QCOMPARE(choice(), chosen);
    QCOMPARE(paperButtons(), buttons);
    QCOMPARE(m_f->boxes->shown().size(), 2);
}

// The counts of a clicked paper cannot be read: neither it nor the paper
// chosen before is left chosen, the counts of the one before go with it, and
// the start stays closed until a click reads them; the exam then runs on
// that paper with its counts.
void TestExamSetup::aPaperWhoseCountsAreRefusedIsNotChosen()
{
    clickPaper(0);
    QCOMPARE(choice(), (QStringList{"大试卷", "65", "20", "20", "20", "5", "start"}));

    RefusedWrites refusal(*m_f->bank, RefusedWrites::Cause::Locked);
    click("sbKaoShi1");
    QCOMPARE(m_f->boxes->texts(), QStringList{BankLocked});
    QCOMPARE(choice(), (QStringList{"请选择试卷名称", "0", "0", "0", "0", "0", "no start"}));

    refusal.Lift();
    click("sbKaoShi0");
    QCOMPARE(choice(), (QStringList{"大试卷", "65", "20", "20", "20", "5", "start"}));
    QVERIFY(runFrom("sbKaiShiKaoShi", End::Leave, [&] {
        QCOMPARE(w().ZhangJieID, QStringLiteral("P4"));
        QCOMPARE((QList<int>{w().DanXunCnt, w().DuoXuanCnt, w().PanDuanCnt, w().FenXiCnt}),
                 (QList<int>{20, 20, 20, 5}));
    }));
}

QTEST_MAIN(TestExamSetup)
#include "tst_examsetup.moc"
