#include "platform/Clock.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/MessageBox.h"
#include "practice/rules/RunRules.h"
#include "practice/TfrmZhangJie.h"
#include "shell/PracticeSetupPage.h"
#include "shell/TMainForm.h"
#include "store/Codes.h"
#include "store/DataModule.h"
#include "store/Globals.h"
#include "tests/support/ChildCounter.h"
#include "tests/support/Controls.h"
#include "tests/support/FixtureBank.h"
#include "tests/support/RecordingBrowser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QTextDocumentFragment>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

using Result = MessageBox::Result;

// The chapter-practice page driven as a user drives it: course, chapter,
// settings and start; the practice window runs modally and is ended from a
// queued action; the review set-up and the result page's commands.
class TestPracticeSetup : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void openingState();
    void openedFromTheMainWindow();
    void chapterButtonsFitTheirColumn();
    void analysisCaptionsFollowTheCourse();
    void switchingCoursesReplacesOnlyTheChapterButtons();
    void sameNamesSelectTheirOwnEntry();
    void chapterCounts_data();
    void chapterCounts();
    void allQuestionsReactsToEveryChange();
    void fontPreviews();
    void practiceStart_data();
    void practiceStart();
    void essenceSetUpClampsItsRange_data();
    void essenceSetUpClampsItsRange();
    void reviewRange_data();
    void reviewRange();
    void wrongQuestionDays_data();
    void wrongQuestionDays();
    void cancellingTheDateRange();
    void aRangeBeyondTheQuestionsOpensNoWindow();
    void aRunWithoutQuestionsNeverStarts_data();
    void aRunWithoutQuestionsNeverStarts();
    void aStartWhoseLoadFailsChangesNothing_data();
    void aStartWhoseLoadFailsChangesNothing();
    void reviewCommandsOfThePracticeResultPage();
    void twoRunsInOneSecondKeepARowEach();
    void aRunLeftWithoutSavingIsStoredByItsReview();
    void aNewRunMeetsThePlainRefusalAgain();
    void runsToBeAnsweredOpenWithTheAnswersHidden();
    void aRefusedOpeningLeavesItsChaptersToBeChosen();
    void aRefusedOpeningShowsThePageNotTheLastResult();
    void aRefusedCourseChangeShowsNoChapters();
    void aCourseWhoseChaptersWereRefusedIsReadWhenPickedAgain_data();
    void aCourseWhoseChaptersWereRefusedIsReadWhenPickedAgain();
    void aChapterWhoseCountsAreRefusedIsNotChosen();

private:
    // The page first, then the practice window it opens.
    Controls::Places places() const { return {m_page, m_w.get()}; }
    template <class T>
    T* child(const char* name) const
    {
        return Controls::child<T>(places(), name);
    }
    QString text(const char* name) const { return Controls::text(places(), name); }
    void click(const char* name) const { Controls::click(places(), name); }
    QString front() const { return child<QStackedWidget>("pnlZJRight")->currentWidget()->objectName(); }
    QStringList buttonCaptions() const;
    void clickChapter(int index) const { m_page->ChapterButtons().at(static_cast<size_t>(index))->click(); }
    // Picks a course in the box's open list as a user does: the box changes
    // its index (no change when the course is the one shown), then reports
    // the pick.
    void pickCourse(int index) const
    {
        auto* courses = child<QComboBox>("cbKeCheng");
        courses->setCurrentIndex(index);
        emit courses->activated(index);
    }
    // Opens the page again as the top bar's "章节练习" does, an error shown.
    void reopen() const
    {
        ErrorGuard::Run(m_host.get(), [this] { m_page->Open(); });
    }
    // The chosen chapter's name, its counts (total, single, multiple,
    // true/false, analysis) and whether the start is enabled.
    QStringList choice() const;
    // Each count field's value and its upper limit, "value/limit".
    QStringList countFields() const;

    // Clicks start and, once the practice window is shown, runs inWindow and
    // ends the run with a confirmed exit. False when no window opened.
    bool runFrom(const char* startButton, const std::function<void()>& inWindow = {});
    void exitWithYes();

    std::unique_ptr<FixtureBank> m_bank;
    std::unique_ptr<QWidget> m_host; // the main window's place: the page and other pages' buttons
    PracticeSetupPage* m_page = nullptr;
    std::unique_ptr<TfrmZhangJie> m_w;
    std::optional<MessageBoxScript> m_boxes;
};

namespace {

const QDateTime Now(QDate(2024, 3, 10), QTime(8, 30, 0));

QuestionRow question(const QString& id, const QString& chapter, const QString& type, const QString& answer,
                     bool fav = false)
{
    QuestionRow q = MakeQuestion(id, chapter, type, 1, answer);
    q.fav = fav;
    return q;
}

// Courses C9 and C6 share a name; so do chapters Z2 and Z3 of C9. Z1 holds
// 2 single, 1 multiple, 1 true/false and a calculation question of two
// sub-parts (6 entries). Four essence questions make 6 entries: 1002, 4001
// (2 parts), 5501 (2 sub-questions), 1601. The wrong-answer log reaches back
// 0, 7, 30, 1000 and 1500 days from 10 March 2024.
BankSource fixtureSource()
{
    BankSource s;
    // Listed by id, highest first.
    s.courses = {{"C9", "会计基础", ""},
                 {"C8", "财经法规与会计职业道德", ""},
                 {"C7", "初级会计电算化", ""},
                 {"C6", "会计基础", ""}};
    s.chapters = {
        {"Z1", "第一章 总论", "C9", "1"},     {"Z2", "第二章 同名", "C9", "1"},
        {"Z3", "第二章 同名", "C9", "1"},     {"Z8", "试卷一", "C9", "2"},
        {"Z5", "第一章 支付结算", "C8", "1"}, {"Z6", "第一章 会计电算化基本要求与会计核算软件的功能模块", "C7", "1"},
        {"Z9", "第九章 另一门", "C6", "1"}};
    s.questions = {
        question("1001", "Z1", "1", "A"),
        question("1002", "Z1", "1", "C", true),
        question("2001", "Z1", "2", "AB"),
        question("3001", "Z1", "3", "B"),
        question("4001", "Z1", "4", "见各小题", true),
        question("1101", "Z2", "1", "A"),
        question("1201", "Z3", "1", "A"),
        question("1202", "Z3", "1", "B"),
        question("3201", "Z3", "3", "A"),
        question("8001", "Z8", "1", "A"),
        question("5501", "Z5", "5", "", true),
        question("1501", "Z5", "1", "A"),
        question("1601", "Z6", "1", "A", true),
        question("1901", "Z9", "1", "A"),
    };
    s.questions[4].options = {"500", "600", "", "", "", ""};
    for (int no = 1; no <= 2; ++no) {
        SubQuestionRow sub;
        sub.questionId = "5501";
        sub.no = no;
        sub.subject = QStringLiteral("小题 %1").arg(no);
        sub.options = {"甲", "乙", "丙", "丁", "", ""};
        sub.answer = "A";
        sub.type = "2";
        sub.score = 2;
        s.subQuestions.push_back(sub);
    }
    s.wrongLog = {
        {"20240310", "1001"}, {"20240303", "2001"}, {"20240209", "3001"}, {"20210614", "1601"}, {"20200101", "1101"}};
    return s;
}

QStringList itemIds()
{
    QStringList ids;
    for (int i = 0; i < ItemList.Count(); ++i) {
        ids << ItemList.Strings(i);
    }
    return ids;
}

} // namespace

void TestPracticeSetup::init()
{
    m_boxes.emplace();
    Clock::SetNow(Now);
    m_bank = std::make_unique<FixtureBank>(fixtureSource());
    m_w = std::make_unique<TfrmZhangJie>();
    m_host = std::make_unique<QWidget>();
    m_page = new PracticeSetupPage(m_host.get());
    m_page->SetPracticeWindow(m_w.get());
    m_page->FormCreate();
    m_page->Open();
}

void TestPracticeSetup::cleanup()
{
    m_host.reset();
    m_w.reset();
    m_bank.reset();
    m_boxes.reset();
    Clock::SetNow(QDateTime());
}

QStringList TestPracticeSetup::buttonCaptions() const
{
    QStringList captions;
    for (const QPushButton* button : m_page->ChapterButtons()) {
        captions << button->objectName() + "=" + button->text();
    }
    return captions;
}

void TestPracticeSetup::exitWithYes()
{
    m_boxes->answer(Result::Yes);
    click("SpeedButton8");
}

bool TestPracticeSetup::runFrom(const char* startButton, const std::function<void()>& inWindow)
{
    bool opened = false;
    QTimer::singleShot(0, this, [&] {
        if (m_w->isHidden()) {
            return;
        }
        opened = true;
        if (inWindow) {
            inWindow();
        }
        if (!m_w->isHidden()) {
            exitWithYes();
        }
        if (!m_w->isHidden()) {
            m_w->done(QDialog::Rejected);
        }
    });
    click(startButton);
    QCoreApplication::processEvents(); // a start that opened nothing leaves the action queued
    return opened;
}

void TestPracticeSetup::openingState()
{
    auto* courses = child<QComboBox>("cbKeCheng");
    QCOMPARE(courses->count(), 4);
    QCOMPARE(courses->itemText(1), QStringLiteral("财经法规与会计职业道德"));
    QCOMPARE(courses->currentIndex(), 0);
    QCOMPARE(m_w->KeChengID, QStringLiteral("C9"));
    QCOMPARE(buttonCaptions(),
             (QStringList{"sbZhangJie0=第一章 总论", "sbZhangJie1=第二章 同名", "sbZhangJie2=第二章 同名"}));
    QCOMPARE(front(), QStringLiteral("gbTiKuXinXi"));
    QCOMPARE(child<QSpinBox>("seQieHuanMiaoShu")->value(), 500);
    QCOMPARE(child<QSpinBox>("seJHCTQieHuanMiaoShu")->value(), 500);

    // Change everything the opening resets, then open again.
    clickChapter(0);
    child<QCheckBox>("cbZhangJieAll")->setChecked(false);
    child<QCheckBox>("cbDaTiSuDu")->setChecked(false);
    child<QCheckBox>("cbShunXu")->setChecked(false);
    courses->setCurrentIndex(2);
    ChildCounter counter;
    child<QWidget>("ScrollBoxZhangJieContents")->installEventFilter(&counter);
    m_page->Open();

    QCOMPARE(courses->currentIndex(), 0);
    QCOMPARE(buttonCaptions().size(), 3);
    // The course handler ran once: one set of three buttons was made.
    QCOMPARE(counter.added, 3);
    QCOMPARE(text("lblXuanZeZhangJie"), QStringLiteral("请选择章节。。。"));
    for (const char* name :
         {"lblZhangJieCnt", "lblZJDanXuanCnt", "lblZJDuoXuanCnt", "lblZJPanDuanCnt", "lblZJFenxiCnt"}) {
        QCOMPARE(text(name), QStringLiteral("0"));
    }
    QCOMPARE(countFields(), (QStringList{"0/0", "0/0", "0/0", "0/0"}));
    for (const char* name : {"seDanXunShuLiang", "seDuoXuanShuLiang", "sePanDuanShuLiang", "seFenXiShuLiang"}) {
        QVERIFY(!child<QWidget>(name)->isEnabled());
    }
    for (const char* name : {"cbDanXuan", "cbDuoXuan", "cbPanDuan", "cbFenXi"}) {
        QVERIFY(!child<QWidget>(name)->isEnabled());
    }
    QVERIFY(child<QCheckBox>("cbZhangJieAll")->isChecked());
    QVERIFY(child<QCheckBox>("cbDaTiSuDu")->isChecked());
    QVERIFY(child<QCheckBox>("cbShunXu")->isChecked());
    QVERIFY(!child<QWidget>("sbKaiShiLianXi")->isEnabled());
}

void TestPracticeSetup::openedFromTheMainWindow()
{
    QList<QUrl> opened;
    TMainForm mainForm(RecordingServices(&opened));
    m_boxes->clear(); // the fixture has no top-bar pictures
    frmZhangJie = m_w.get();
    auto* page = mainForm.findChild<QWidget*>("PanelZJLX");
    QVERIFY(qobject_cast<PracticeSetupPage*>(page));
    QCOMPARE(page->findChild<QSpinBox*>("seQieHuanMiaoShu")->value(), 500);
    QCOMPARE(page->findChild<QComboBox*>("cbKeCheng")->count(), 0);
    mainForm.findChild<QToolButton*>("SpeedButton3")->click();
    frmZhangJie = nullptr;
    QCOMPARE(mainForm.currentPage(), page);
    QCOMPARE(page->findChild<QComboBox*>("cbKeCheng")->count(), 4);
    QCOMPARE(page->findChildren<QPushButton*>(QRegularExpression("^sbZhangJie")).size(), 3);
    QVERIFY(m_boxes->shown().isEmpty());
}

void TestPracticeSetup::chapterButtonsFitTheirColumn()
{
    m_host->resize(964, 550);
    m_page->resize(964, 550);
    child<QComboBox>("cbKeCheng")->setCurrentIndex(2); // one chapter of a long name
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
    const QWidget* viewport = child<QScrollArea>("ScrollBoxZhangJie")->viewport();
    const auto& buttons = m_page->ChapterButtons();
    for (size_t i = 0; i < buttons.size(); ++i) {
        // A long chapter name never widens its button beyond the column.
        const QRect place(10, 12 + 32 * static_cast<int>(i), viewport->width() - 20, 30);
        QCOMPARE(buttons[i]->geometry(), place);
        QCOMPARE(QTextDocumentFragment::fromHtml(buttons[i]->toolTip()).toPlainText(), buttons[i]->text());
    }
}

void TestPracticeSetup::analysisCaptionsFollowTheCourse()
{
    auto* courses = child<QComboBox>("cbKeCheng");
    auto captions = [this] { return QStringList{text("lblfenxi"), child<QCheckBox>("cbFenXi")->text()}; };
    QCOMPARE(captions(), (QStringList{"计算分析题：", "计算题："}));
    courses->setCurrentIndex(1);
    QCOMPARE(captions(), (QStringList{"案例分析题：", "案例题："}));
    QCOMPARE(m_w->KeChengName, QStringLiteral("财经法规与会计职业道德"));
    // A third course keeps the captions of the one before.
    courses->setCurrentIndex(2);
    QCOMPARE(captions(), (QStringList{"案例分析题：", "案例题："}));
    courses->setCurrentIndex(0);
    QCOMPARE(captions(), (QStringList{"计算分析题：", "计算题："}));
}

void TestPracticeSetup::switchingCoursesReplacesOnlyTheChapterButtons()
{
    // Buttons of the other pages live in the same window.
    QPointer<QToolButton> paper = new QToolButton(m_host.get());
    paper->setObjectName("sbKaoShi0");
    QPointer<QToolButton> guide = new QToolButton(m_host.get());
    guide->setObjectName("sbKaoShiDaGang0");

    auto chapterButtons = [this] {
        QStringList names;
        for (const QObject* b : m_host->findChildren<QObject*>()) {
            if (b->objectName().startsWith("sbZhangJie")) {
                names << b->objectName();
            }
        }
        names.sort();
        return names;
    };
    QCOMPARE(chapterButtons(), (QStringList{"sbZhangJie0", "sbZhangJie1", "sbZhangJie2"}));
    child<QComboBox>("cbKeCheng")->setCurrentIndex(2);
    QCOMPARE(chapterButtons(), QStringList{"sbZhangJie0"});
    QCOMPARE(buttonCaptions(), QStringList{"sbZhangJie0=第一章 会计电算化基本要求与会计核算软件的功能模块"});
    child<QComboBox>("cbKeCheng")->setCurrentIndex(0);
    QCOMPARE(chapterButtons(), (QStringList{"sbZhangJie0", "sbZhangJie1", "sbZhangJie2"}));
    QVERIFY(paper && guide);

    // The exam page refills the shared chapter list with papers; a chapter
    // button still stands for its own chapter.
    DataModuleMain->GetZhangJIe("C9", KeChengTypeShiJuan);
    clickChapter(0);
    QCOMPARE(m_w->ZhangJieID, QStringLiteral("Z1"));
    QCOMPARE(text("lblZhangJieCnt"), QStringLiteral("5"));
}

void TestPracticeSetup::sameNamesSelectTheirOwnEntry()
{
    clickChapter(1);
    QCOMPARE(m_w->ZhangJieID, QStringLiteral("Z2"));
    QCOMPARE(text("lblZhangJieCnt"), QStringLiteral("1"));
    clickChapter(2);
    QCOMPARE(m_w->ZhangJieID, QStringLiteral("Z3"));
    QCOMPARE(m_w->ZhangJieName, QStringLiteral("第二章 同名"));
    QCOMPARE(text("lblZhangJieCnt"), QStringLiteral("3"));

    // The second course named 会计基础 is chosen by its place in the list.
    child<QComboBox>("cbKeCheng")->setCurrentIndex(3);
    QCOMPARE(m_w->KeChengID, QStringLiteral("C6"));
    QCOMPARE(buttonCaptions(), QStringList{"sbZhangJie0=第九章 另一门"});
    clickChapter(0);
    QCOMPARE(m_w->ZhangJieID, QStringLiteral("Z9"));
}

void TestPracticeSetup::chapterCounts_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QStringList>("counts"); // total, single, multiple, true/false, analysis

    QTest::newRow("every type") << 0 << QStringList{"5", "2", "1", "1", "1"};
    QTest::newRow("no multiple choice, no analysis") << 2 << QStringList{"3", "2", "0", "1", "0"};
}

void TestPracticeSetup::chapterCounts()
{
    QFETCH(int, button);
    QFETCH(QStringList, counts);

    clickChapter(0);
    clickChapter(button);
    QCOMPARE(front(), QStringLiteral("gbTiKuXinXi"));
    QCOMPARE(text("lblXuanZeZhangJie"), m_w->ZhangJieName);
    QCOMPARE((QStringList{text("lblZhangJieCnt"), text("lblZJDanXuanCnt"), text("lblZJDuoXuanCnt"),
                          text("lblZJPanDuanCnt"), text("lblZJFenxiCnt")}),
             counts);
    const char* spins[] = {"seDanXunShuLiang", "seDuoXuanShuLiang", "sePanDuanShuLiang", "seFenXiShuLiang"};
    for (int i = 0; i < 4; ++i) {
        auto* spin = child<QSpinBox>(spins[i]);
        QCOMPARE(spin->maximum(), counts[i + 1].toInt());
        QCOMPARE(spin->value(), counts[i + 1].toInt());
    }
    QVERIFY(child<QWidget>("sbKaiShiLianXi")->isEnabled());

    // A course change keeps the counts and disables the start.
    child<QComboBox>("cbKeCheng")->setCurrentIndex(1);
    QCOMPARE(text("lblZhangJieCnt"), counts[0]);
    QVERIFY(!child<QWidget>("sbKaiShiLianXi")->isEnabled());
    QCOMPARE(text("lblXuanZeZhangJie"), QStringLiteral("请选择章节。。。"));
}

void TestPracticeSetup::allQuestionsReactsToEveryChange()
{
    auto* all = child<QCheckBox>("cbZhangJieAll");
    all->setChecked(false); // from code, not a click
    for (const char* name : {"cbDanXuan", "seDanXunShuLiang", "cbDuoXuan", "seDuoXuanShuLiang", "cbPanDuan",
                             "sePanDuanShuLiang", "cbFenXi", "seFenXiShuLiang"}) {
        QVERIFY2(child<QWidget>(name)->isEnabled(), name);
    }
    child<QCheckBox>("cbDanXuan")->setChecked(true);
    all->click();
    QVERIFY(!child<QWidget>("seFenXiShuLiang")->isEnabled());
    QVERIFY(!child<QWidget>("cbDanXuan")->isEnabled());
    QVERIFY(child<QCheckBox>("cbDanXuan")->isChecked()); // ticks stay as they are
}

void TestPracticeSetup::fontPreviews()
{
    child<QSpinBox>("seZiTiDaXiao")->setValue(15);
    QCOMPARE(child<QWidget>("pnlZitiYuLan")->font().pointSize(), 15);
    child<QSpinBox>("seJHCT_fontsize")->setValue(10);
    QCOMPARE(child<QWidget>("pnlJHCTZitiYuLan")->font().pointSize(), 10);
    QCOMPARE(child<QWidget>("pnlZitiYuLan")->font().pointSize(), 15);
}

void TestPracticeSetup::practiceStart_data()
{
    QTest::addColumn<bool>("all");
    QTest::addColumn<QList<bool>>("ticks"); // type boxes, set while "全部习题" is off
    QTest::addColumn<QList<int>>("spins");  // count fields, likewise
    QTest::addColumn<bool>("speed");
    QTest::addColumn<QList<int>>("counts"); // written: single, multiple, true/false, analysis
    QTest::addColumn<int>("entries");

    QTest::newRow("whole chapter, speed control")
        << true << QList<bool>{} << QList<int>{} << true << QList<int>{2, 1, 1, 1} << 6;
    QTest::newRow("whole chapter after lowering the counts")
        << true << QList<bool>{true, true, true, true} << QList<int>{1, 0, 0, 0} << true << QList<int>{2, 1, 1, 1} << 6;
    QTest::newRow("chosen types, no speed control") << false << QList<bool>{true, false, true, false}
                                                    << QList<int>{1, 1, 1, 1} << false << QList<int>{1, 0, 1, 0} << 2;
}

void TestPracticeSetup::practiceStart()
{
    QFETCH(bool, all);
    QFETCH(QList<bool>, ticks);
    QFETCH(QList<int>, spins);
    QFETCH(bool, speed);
    QFETCH(QList<int>, counts);
    QFETCH(int, entries);

    clickChapter(0);
    if (!ticks.isEmpty()) {
        child<QCheckBox>("cbZhangJieAll")->setChecked(false);
        const char* boxes[] = {"cbDanXuan", "cbDuoXuan", "cbPanDuan", "cbFenXi"};
        const char* fields[] = {"seDanXunShuLiang", "seDuoXuanShuLiang", "sePanDuanShuLiang", "seFenXiShuLiang"};
        for (int i = 0; i < 4; ++i) {
            child<QCheckBox>(boxes[i])->setChecked(ticks[i]);
            child<QSpinBox>(fields[i])->setValue(spins[i]);
        }
        child<QCheckBox>("cbZhangJieAll")->setChecked(all);
    }
    child<QCheckBox>("cbDaTiSuDu")->setChecked(speed);
    child<QSpinBox>("seQieHuanMiaoShu")->setValue(30);
    child<QSpinBox>("seZiTiDaXiao")->setValue(14);
    m_w->QieHuaDiv = 77;
    m_w->QieHuaCnt = 9;
    m_w->SetQieHuanLeftCaption("left");

    const bool opened = runFrom("sbKaiShiLianXi", [&] {
        QCOMPARE(m_w->LXMode, LXModeFirst);
        QCOMPARE((QList<int>{m_w->DanXunCnt, m_w->DuoXuanCnt, m_w->PanDuanCnt, m_w->FenXiCnt}), counts);
        QCOMPARE(ItemList.Count(), entries);
        QCOMPARE(m_w->KeChengName, QStringLiteral("会计基础"));
        QCOMPARE(m_w->ZhangJieID, QStringLiteral("Z1"));
        QCOMPARE(m_w->StartTime, Now);
        QCOMPARE(m_w->Test_ID, QStringLiteral("20240310083000"));
        QVERIFY(child<QTimer>("TimerDaTi")->isActive());
        QCOMPARE(child<QTimer>("TimerDaTi")->interval(), 1000);
        QCOMPARE(m_w->QieHuan, speed);
        QCOMPARE(m_w->QieHuaDiv, speed ? 30 : 77);
        QCOMPARE(m_w->QieHuaCnt, speed ? 0 : 9);
        QCOMPARE(text("lvlQieHuanLeft"), speed ? QStringLiteral("left") : QStringLiteral("----"));
        QCOMPARE(child<QWidget>("meoItem")->font().pointSize(), 14);
        const int total = counts[0] + counts[1] + counts[2] + counts[3];
        QCOMPARE(text("lblTotal"), QStringLiteral("本次题量共：%1题").arg(total));
        QCOMPARE(text("lblDanXuan"), QStringLiteral("单选题量为：%1题").arg(counts[0]));
        QCOMPARE(text("lblDuoXuan"), QStringLiteral("多选题量为：%1题").arg(counts[1]));
        QCOMPARE(text("lblPanDuan"), QStringLiteral("判断题量为：%1题").arg(counts[2]));
        QCOMPARE(text("lblFenXi"), QStringLiteral("计算分析题：%1题").arg(counts[3]));
        click("cbA"); // 1001, right
        Clock::Advance(65 * 1000);
    });
    QVERIFY(opened);
    QVERIFY(m_w->isHidden());
    QVERIFY(!child<QTimer>("TimerDaTi")->isActive());
    QCOMPARE(front(), QStringLiteral("gbRes"));
    QCOMPARE(text("lblResKeCheng"), QStringLiteral("会计基础"));
    QCOMPARE(text("lblResZhangJie"), QStringLiteral("第一章 总论"));
    QCOMPARE(text("lblResKaiShi"), QStringLiteral("08:30:00"));
    QCOMPARE(text("lblResYongShi"), QStringLiteral("00:01:05"));
    QCOMPARE(text("lblResZongGong"), QStringLiteral("本次练习题量共：%1题").arg(entries));
    QCOMPARE(text("lblResYiDa"), QStringLiteral("已练习题数：1题"));
    QCOMPARE(text("lblResDui"), QStringLiteral("正确题数：1题"));
}

void TestPracticeSetup::essenceSetUpClampsItsRange_data()
{
    QTest::addColumn<int>("essence"); // essence questions in the bank
    QTest::addColumn<int>("shown");   // seJHCT_select

    QTest::newRow("none shows 1") << 0 << 1;
    QTest::newRow("four") << 4 << 4;
    QTest::newRow("2500 shows 2000") << 2500 << 2000;
}

void TestPracticeSetup::essenceSetUpClampsItsRange()
{
    QFETCH(int, essence);
    QFETCH(int, shown);

    // From the wrong-question set-up: its date panel would cover the
    // essence set-up's controls.
    click("SpeedButton27");
    QVERIFY(!child<QWidget>("pnlCTZQ")->isHidden());
    if (essence == 0) {
        m_bank->exec("update tabItem set I_FAV = 0");
    } else if (essence > 4) {
        m_bank->exec(
            QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                           "insert into tabItem(I_ID, Z_ID, I_TYPE, I_FAV) select 'X' || i, 'Z1', '3', 1 from n")
                .arg(essence - 4));
    }
    click("SpeedButton24");
    QCOMPARE(front(), QStringLiteral("gbJHCT"));
    QCOMPARE(child<QGroupBox>("gbJHCT")->title(), QStringLiteral("精华类练习"));
    QCOMPARE(text("lblJHCT_CAP"), QStringLiteral("精华类练习"));
    QVERIFY(child<QWidget>("pnlCTZQ")->isHidden());
    QCOMPARE(text("lblJHCT_all"), QString::number(essence));
    QCOMPARE(child<QSpinBox>("seJHCT_select")->value(), shown);
    QVERIFY(child<QWidget>("sbJHCTKaiShiLianXi")->isEnabled());
    QCOMPARE(m_w->LXMode, LXModeJingHua);
}

void TestPracticeSetup::reviewRange_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("select"); // 0: as the set-up left it
    QTest::addColumn<QStringList>("ids");

    // Counted in questions, each with all its entries.
    QTest::newRow("untouched: every essence question")
        << 1 << 0 << QStringList{"1002", "4001", "4001", "5501", "5501", "1601"};
    QTest::newRow("questions 2 to 3") << 2 << 3 << QStringList{"4001", "4001", "5501", "5501"};
    QTest::newRow("from the last question") << 4 << 0 << QStringList{"1601"};
}

void TestPracticeSetup::reviewRange()
{
    QFETCH(int, start);
    QFETCH(int, select);
    QFETCH(QStringList, ids);

    clickChapter(0); // the last chapter choice names the review's result
    click("SpeedButton24");
    QCOMPARE((QStringList{text("lblJHCT_all"), text("lblJHCT_danxuan"), text("lblJHCT_duoxuan"),
                          text("lblJHCT_panduan"), text("lblJHCT_fenxi")}),
             (QStringList{"4", "2", "0", "0", "2"}));
    child<QSpinBox>("seJHCT_start")->setValue(start);
    if (select > 0) {
        child<QSpinBox>("seJHCT_select")->setValue(select);
    }
    child<QSpinBox>("seJHCT_fontsize")->setValue(13);
    const bool opened = runFrom("sbJHCTKaiShiLianXi", [&] {
        QCOMPARE(itemIds(), ids);
        QCOMPARE(m_w->LXMode, LXModeJingHua);
        QCOMPARE(m_w->JHCT_Start, start);
        QCOMPARE((QList<int>{m_w->DanXunCnt, m_w->DuoXuanCnt, m_w->PanDuanCnt, m_w->FenXiCnt}),
                 (QList<int>{2, 0, 0, 2}));
        QCOMPARE(text("lblTotal"), QStringLiteral("本次题量共：4题"));
        QCOMPARE(text("lblFenXi"), QStringLiteral("计算分析题：2题"));
        QCOMPARE(child<QWidget>("meoItem")->font().pointSize(), 13);
        QVERIFY(!m_w->QieHuan); // the review's speed control is off at first
        QCOMPARE(text("lvlQieHuanLeft"), QStringLiteral("----"));
        QVERIFY(child<QTimer>("TimerDaTi")->isActive());
    });
    QVERIFY(opened);
    QCOMPARE(front(), QStringLiteral("gbRes"));
    QCOMPARE(text("lblResKeCheng"), QStringLiteral("会计基础"));
    QCOMPARE(text("lblResZhangJie"), QStringLiteral("第一章 总论"));
    QCOMPARE(text("lblResZongGong"), QStringLiteral("本次练习题量共：%1题").arg(ids.size()));
}

void TestPracticeSetup::wrongQuestionDays_data()
{
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("firstDay");
    QTest::addColumn<QStringList>("ids");

    QTest::newRow("today") << "rbToDay"
                           << "20240310" << QStringList{"1001"};
    QTest::newRow("a week") << "rbWeek"
                            << "20240303" << QStringList{"1001", "2001"};
    QTest::newRow("a month") << "rbMonth"
                             << "20240209" << QStringList{"1001", "2001", "3001"};
    QTest::newRow("all: 1000 days") << "rbAll"
                                    << "20210614" << QStringList{"1001", "2001", "3001", "1601"};
}

void TestPracticeSetup::wrongQuestionDays()
{
    QFETCH(QString, radio);
    QFETCH(QString, firstDay);
    QFETCH(QStringList, ids);

    click("SpeedButton27");
    QCOMPARE(front(), QStringLiteral("gbJHCT"));
    QCOMPARE(text("lblJHCT_CAP"), QStringLiteral("错题类练习"));
    QVERIFY(!child<QWidget>("pnlCTZQ")->isHidden());
    QVERIFY(!child<QWidget>("sbJHCTKaiShiLianXi")->isEnabled());
    QCOMPARE(m_w->LXMode, LXModeCuoTi);
    QCOMPARE(child<QRadioButton>("rbWeek")->text(), QStringLiteral("最近一周错题(2024-03-03至今天)"));
    QCOMPARE(child<QRadioButton>("rbMonth")->text(), QStringLiteral("最近一月错题(2024-02-09至今天)"));

    child<QRadioButton>(radio.toLatin1().constData())->setChecked(true);
    click("SpeedButton28");
    QCOMPARE(m_w->CT_Start, firstDay);
    QVERIFY(child<QWidget>("pnlCTZQ")->isHidden());
    QVERIFY(child<QWidget>("sbJHCTKaiShiLianXi")->isEnabled());
    QCOMPARE(text("lblJHCT_all"), QString::number(ids.size()));
    QCOMPARE(child<QSpinBox>("seJHCT_select")->value(), ids.size());

    QVERIFY(runFrom("sbJHCTKaiShiLianXi", [&] {
        QStringList loaded = itemIds();
        loaded.sort();
        QStringList expected = ids;
        expected.sort();
        QCOMPARE(loaded, expected);
    }));
}

void TestPracticeSetup::cancellingTheDateRange()
{
    click("SpeedButton24");
    click("SpeedButton27");
    click("SpeedButton29");
    QVERIFY(child<QWidget>("pnlCTZQ")->isHidden());
    QVERIFY(!child<QWidget>("sbJHCTKaiShiLianXi")->isEnabled());
    QCOMPARE(m_w->LXMode, LXModeCuoTi);
    QCOMPARE(text("lblJHCT_all"), QStringLiteral("4")); // the essence counts stay
}

void TestPracticeSetup::aRangeBeyondTheQuestionsOpensNoWindow()
{
    click("SpeedButton24");
    child<QSpinBox>("seJHCT_start")->setValue(6);
    m_w->Test_ID = "20240101000000";
    const QDateTime earlier = Now.addDays(-3);
    m_w->StartTime = earlier;
    QVERIFY(!runFrom("sbJHCTKaiShiLianXi"));
    QCOMPARE(m_boxes->shown().size(), 1);
    QCOMPARE(m_boxes->last().caption, QStringLiteral("提示"));
    QVERIFY(m_w->isHidden());
    QVERIFY(!child<QTimer>("TimerDaTi")->isActive());
    QCOMPARE(m_w->Test_ID, QStringLiteral("20240101000000"));
    QCOMPARE(m_w->StartTime, earlier);
    QCOMPARE(front(), QStringLiteral("gbJHCT"));
}

void TestPracticeSetup::aRunWithoutQuestionsNeverStarts_data()
{
    QTest::addColumn<QString>("bank");  // SQL that empties what the run would load
    QTest::addColumn<QString>("setUp"); // "chapter", "essence" or "wrong"
    QTest::addColumn<int>("start");     // review range, 0: as the set-up left it
    QTest::addColumn<int>("select");
    QTest::addColumn<QString>("group"); // the group in front, before and after

    QTest::newRow("empty chapter") << "delete from tabItem where Z_ID = 'Z2'"
                                   << "chapter" << 0 << 0 << "gbTiKuXinXi";
    QTest::newRow("no essence question") << "update tabItem set I_FAV = 0"
                                         << "essence" << 0 << 0 << "gbJHCT";
    QTest::newRow("no wrong question today") << "delete from tabErrItemHisLog where ERR_DATE = '20240310'"
                                             << "wrong" << 0 << 0 << "gbJHCT";
    QTest::newRow("essence range starting just past its end") << ""
                                                              << "essence" << 3 << 2 << "gbJHCT";
}

void TestPracticeSetup::aRunWithoutQuestionsNeverStarts()
{
    QFETCH(QString, bank);
    QFETCH(QString, setUp);
    QFETCH(int, start);
    QFETCH(int, select);
    QFETCH(QString, group);

    // A finished practice: its result page, its history row.
    clickChapter(0);
    QVERIFY(runFrom("sbKaiShiLianXi", [&] { click("cbA"); }));
    const QString runId = m_w->Test_ID;
    const QDateTime started = m_w->StartTime;
    const QString resultTotal = text("lblResZongGong");
    Clock::Advance(60 * 1000);

    if (!bank.isEmpty()) {
        m_bank->exec(bank);
    }
    const char* startButton = "sbJHCTKaiShiLianXi";
    if (setUp == "chapter") {
        clickChapter(1);
        QCOMPARE(text("lblZhangJieCnt"), QStringLiteral("0"));
        startButton = "sbKaiShiLianXi";
    } else if (setUp == "essence") {
        click("SpeedButton24");
    } else {
        click("SpeedButton27");
        click("SpeedButton28"); // today
    }
    if (start > 0) {
        child<QSpinBox>("seJHCT_start")->setValue(start);
        child<QSpinBox>("seJHCT_select")->setValue(select);
    }
    QVERIFY(child<QWidget>(startButton)->isEnabled());
    m_boxes->clear();

    QVERIFY(!runFrom(startButton));
    QCOMPARE(m_boxes->texts(), QStringList{"没有试题！"});
    QCOMPARE(m_boxes->last().caption, QStringLiteral("提示"));
    QVERIFY(m_w->isHidden());
    QVERIFY(!child<QTimer>("TimerDaTi")->isActive());
    QCOMPARE(m_w->Test_ID, runId);
    QCOMPARE(m_w->StartTime, started);
    // No result page of zeros, no history row for the run that never began.
    QCOMPARE(front(), group);
    QCOMPARE(text("lblResZongGong"), resultTotal);
    m_bank->db().GetXueXiLog();
    QCOMPARE(XueXiLogList.Count(), 1);
    QCOMPARE(XueXiLogList.Strings(0), runId);
}

void TestPracticeSetup::aStartWhoseLoadFailsChangesNothing_data()
{
    QTest::addColumn<QString>("setUp");

    QTest::newRow("chapter practice") << "chapter";
    QTest::newRow("essence review") << "essence";
    QTest::newRow("wrong-question review") << "wrong";
}

void TestPracticeSetup::aStartWhoseLoadFailsChangesNothing()
{
    QFETCH(QString, setUp);

    // A finished practice on Z3: its entries, its history row.
    clickChapter(2);
    QVERIFY(runFrom("sbKaiShiLianXi", [&] { click("cbA"); }));
    const QString runId = m_w->Test_ID;

    // Each load reads some questions, then a row it cannot read: 3001 in
    // 第一章 and in the log, 4001 among the essence questions.
    m_bank->exec("update tabItem set I_SCORE = 'broken' where I_ID in ('3001', '4001')");
    const char* startButton = "sbJHCTKaiShiLianXi";
    if (setUp == "chapter") {
        clickChapter(0);
        startButton = "sbKaiShiLianXi";
    } else if (setUp == "essence") {
        click("SpeedButton24");
    } else {
        click("SpeedButton27");
        child<QRadioButton>("rbAll")->setChecked(true);
        click("SpeedButton28");
    }
    child<QSpinBox>("seZiTiDaXiao")->setValue(15);
    child<QSpinBox>("seJHCT_fontsize")->setValue(15);
    child<QSpinBox>("seJHCT_start")->setValue(2);

    auto window = [&] {
        QStringList entries;
        for (int i = 0; i < ItemList.Count(); ++i) {
            entries << ItemList.Strings(i) + "=" + ItemList.Objects(i)->UserAnswer;
        }
        return QStringList{m_w->LXMode,
                           m_w->Test_ID,
                           m_w->ZhangJieID,
                           m_w->ZhangJieName,
                           QString::number(m_w->DanXunCnt),
                           QString::number(m_w->DuoXuanCnt),
                           QString::number(m_w->PanDuanCnt),
                           QString::number(m_w->FenXiCnt),
                           QString::number(m_w->JHCT_Select),
                           QString::number(m_w->JHCT_Start),
                           m_w->StartTime.toString(TestIDFormat),
                           QString::number(child<QWidget>("meoItem")->font().pointSize()),
                           text("lblTotal"),
                           text("lblDanXuan"),
                           text("lblFenXi"),
                           text("lblKeChengL"),
                           text("lblZhangJieR"),
                           entries.join(",")};
    };
    const QStringList before = window();
    m_boxes->clear();
    QVERIFY(!runFrom(startButton));
    QCOMPARE(m_boxes->shown().size(), 1);
    QVERIFY2(m_boxes->last().text.startsWith(QStringLiteral("题库内容与本程序不符")), qPrintable(m_boxes->last().text));
    QVERIFY(!child<QTimer>("TimerDaTi")->isActive());
    QCOMPARE(window(), before);
    m_bank->db().GetXueXiLog();
    QCOMPARE(XueXiLogList.Count(), 1);
    QCOMPARE(XueXiLogList.Strings(0), runId);
}

void TestPracticeSetup::reviewCommandsOfThePracticeResultPage()
{
    clickChapter(0);
    // 1001 right, 1002 wrong, the other four entries unanswered.
    QVERIFY(runFrom("sbKaiShiLianXi", [&] {
        click("cbA");
        click("sbNext");
        click("cbA");
    }));
    const QString runId = m_w->Test_ID;
    QCOMPARE(text("lblResYiDa"), QStringLiteral("已练习题数：2题"));
    Clock::Advance(60 * 1000);

    struct Step
    {
        const char* button;
        QString mode;
        int firstIndex;
    };
    const Step steps[] = {
        {"SpeedButton15", LXModeError, 1}, {"SpeedButton17", LXModeNotFinish, 2}, {"SpeedButton14", LXModeView, 0}};
    for (const Step& step : steps) {
        int index = -1;
        bool ticking = true;
        bool panel = false;
        QVERIFY(runFrom(step.button, [&] {
            index = m_w->Item_Index;
            ticking = child<QTimer>("TimerDaTi")->isActive();
            panel = m_w->AnswerPanelShown();
        }));
        QCOMPARE(m_w->LXMode, step.mode);
        QCOMPARE(index, step.firstIndex);
        QVERIFY(!ticking);
        if (step.mode == LXModeView) {
            QVERIFY(panel);
        }
        QCOMPARE(m_w->Test_ID, runId);
        QCOMPARE(front(), QStringLiteral("gbRes"));
        QCOMPARE(text("lblResYongShi"), QStringLiteral("00:01:00"));
        // The review's tally replaced the run's history row.
        m_bank->db().GetXueXiLog();
        QCOMPARE(XueXiLogList.Count(), 1);
        QCOMPARE(XueXiLogList.Strings(0), runId);
    }

    // Redo: every answer cleared; ended at once, nothing is answered.
    QVERIFY(runFrom("SpeedButton18", [&] { QCOMPARE(m_w->Item_Index, 0); }));
    QCOMPARE(text("lblResYiDa"), QStringLiteral("已练习题数：0题"));
    QCOMPARE(text("lblResDui"), QStringLiteral("正确题数：0题"));

    QVERIFY(!runFrom("SpeedButton15"));
    QCOMPARE(m_boxes->last().text, QStringLiteral("没有错题！"));
    QCOMPARE(m_boxes->last().caption, QStringLiteral("提示"));
    QCOMPARE(front(), QStringLiteral("gbRes"));

    // Every entry answered with only spaces counts as unanswered, not wrong.
    for (int i = 0; i < ItemList.Count(); ++i) {
        ItemList.Objects(i)->UserAnswer = "A";
    }
    m_boxes->clear();
    QVERIFY(!runFrom("SpeedButton17"));
    QCOMPARE(m_boxes->texts(), QStringList{"没有未完成题！"});
    ItemList.Objects(3)->UserAnswer = "  ";
    QVERIFY(runFrom("SpeedButton17", [&] { QCOMPARE(m_w->Item_Index, 3); }));
}

// Two runs started and ended within one second (the clock stands still):
// the second keeps a row of its own beside the first.
void TestPracticeSetup::twoRunsInOneSecondKeepARowEach()
{
    clickChapter(0);
    QVERIFY(runFrom("sbKaiShiLianXi", [&] { click("cbA"); }));
    QCOMPARE(m_w->Test_ID, QStringLiteral("20240310083000"));
    QVERIFY(runFrom("sbKaiShiLianXi"));
    QCOMPARE(m_w->Test_ID, QStringLiteral("20240310083001"));
    QCOMPARE(m_bank->column("select TEST_ID || ' ' || TEST_HAVDO as c0 from tabTestHis order by TEST_ID"),
             (QStringList{"20240310083000 1", "20240310083001 0"}));
}

// The bank refuses the end of a run twice and the user leaves without
// saving: the result page shows the run's tally and says that it is not
// stored. With the bank writable again, a review of it stores the run.
void TestPracticeSetup::aRunLeftWithoutSavingIsStoredByItsReview()
{
    clickChapter(0);
    std::optional<RefusedWrites> refusal;
    QVERIFY(runFrom("sbKaiShiLianXi", [&] {
        click("cbA");
        refusal.emplace(*m_bank, RefusedWrites::Cause::ReadOnly);
        exitWithYes(); // refused: the error, and the window stays
        m_boxes->answer(Result::Yes);
        exitWithYes(); // refused again: leave without saving
    }));
    QCOMPARE(front(), QStringLiteral("gbRes"));
    QCOMPARE(text("lblResYiDa"), QStringLiteral("已练习题数：1题"));
    QCOMPARE(text("lblResWeiBaoCun"), QStringLiteral("本次成绩未保存。"));
    refusal.reset();
    QCOMPARE(m_bank->column("select count(*) as c0 from tabTestHis"), QStringList{"0"});

    QVERIFY(runFrom("SpeedButton14"));
    QCOMPARE(text("lblResWeiBaoCun"), QString());
    QCOMPARE(m_bank->column("select TEST_ID || ' ' || TEST_HAVDO as c0 from tabTestHis"),
             QStringList{"20240310083000 1"});
}

// A run left without saving earns its reviews the question at once; the next
// run started from the page has been refused nothing yet: its first refusal
// is the plain error with its hint, and the window stays.
void TestPracticeSetup::aNewRunMeetsThePlainRefusalAgain()
{
    clickChapter(0);
    RefusedWrites refusal(*m_bank, RefusedWrites::Cause::ReadOnly);
    const auto leaveWithoutSaving = [this] {
        m_boxes->answer(Result::Yes);
        m_boxes->answer(Result::Yes);
        click("SpeedButton8");
    };
    QVERIFY(runFrom("sbKaiShiLianXi", [&] {
        exitWithYes(); // the error
        leaveWithoutSaving();
    }));
    QCOMPARE(text("lblResWeiBaoCun"), QStringLiteral("本次成绩未保存。"));
    QVERIFY(!m_w->ResultStored);

    Clock::Advance(60 * 1000);
    QStringList firstEnd;
    bool stayed = false;
    QVERIFY(runFrom("sbKaiShiLianXi", [&] {
        m_boxes->clear();
        exitWithYes();
        firstEnd = m_boxes->texts();
        stayed = m_w->isVisible();
        leaveWithoutSaving();
    }));
    QCOMPARE(firstEnd.size(), 2);
    QCOMPARE(firstEnd.first(), QStringLiteral("结束本次练习吗？"));
    QVERIFY2(firstEnd.last().endsWith(QStringLiteral("\n再试一次仍不能保存时，可以选择不保存成绩而退出。")),
             qPrintable(firstEnd.last()));
    QVERIFY(stayed);
    QCOMPARE(m_w->Test_ID, QStringLiteral("20240310083100"));
}

void TestPracticeSetup::runsToBeAnsweredOpenWithTheAnswersHidden()
{
    clickChapter(0);
    QVERIFY(runFrom("sbKaiShiLianXi"));
    using AnswerState = std::pair<bool, QString>; // panel shown, caption of its toggle
    auto answers = [this] { return AnswerState{m_w->AnswerPanelShown(), child<QAbstractButton>("sbAnswer")->text()}; };

    struct Run
    {
        const char* name;
        std::function<void()> setUp;
        const char* startButton;
    };
    const Run runs[] = {
        {"redo", [] {}, "SpeedButton18"},
        {"fresh practice", [this] { clickChapter(0); }, "sbKaiShiLianXi"},
        {"essence review", [this] { click("SpeedButton24"); }, "sbJHCTKaiShiLianXi"},
        {"wrong-question review",
         [this] {
             click("SpeedButton27");
             child<QRadioButton>("rbAll")->setChecked(true);
             click("SpeedButton28");
         },
         "sbJHCTKaiShiLianXi"},
    };
    // "查看所有答案" leaves the answers open behind it; each run that follows is
    // there to be answered and opens with them out of sight.
    for (const Run& run : runs) {
        AnswerState inView;
        QVERIFY(runFrom("SpeedButton14", [&] { inView = answers(); }));
        QCOMPARE(inView, (AnswerState{true, QStringLiteral("隐藏答案")}));

        run.setUp();
        AnswerState atStart;
        QVERIFY2(runFrom(run.startButton, [&] { atStart = answers(); }), run.name);
        QVERIFY2(atStart == (AnswerState{false, QStringLiteral("显示答案")}), run.name);
    }
}

QStringList TestPracticeSetup::choice() const
{
    QStringList shown{text("lblXuanZeZhangJie")};
    for (const char* name :
         {"lblZhangJieCnt", "lblZJDanXuanCnt", "lblZJDuoXuanCnt", "lblZJPanDuanCnt", "lblZJFenxiCnt"}) {
        shown << text(name);
    }
    shown << (child<QWidget>("sbKaiShiLianXi")->isEnabled() ? "start" : "no start");
    return shown;
}

QStringList TestPracticeSetup::countFields() const
{
    QStringList shown;
    for (const char* name : {"seDanXunShuLiang", "seDuoXuanShuLiang", "sePanDuanShuLiang", "seFenXiShuLiang"}) {
        const auto* field = child<QSpinBox>(name);
        shown << QStringLiteral("%1/%2").arg(field->value()).arg(field->maximum());
    }
    return shown;
}

namespace {

const QString BankLocked = QStringLiteral("题库正被其他程序使用，请稍后再试。");

} // namespace

// Another copy of the program holds the bank when the page is opened again:
// the opening's resets are made and the error is told, while the courses and
// chapter buttons shown stay what the program holds, so that once the bank
// is free each of them is chosen with one click.
void TestPracticeSetup::aRefusedOpeningLeavesItsChaptersToBeChosen()
{
    auto* courses = child<QComboBox>("cbKeCheng");
    courses->setCurrentIndex(1);
    clickChapter(0);
    // The mock-exam page has read the papers of another course since.
    DataModuleMain->GetZhangJIe(QStringLiteral("C9"), KeChengTypeShiJuan);

    RefusedWrites refusal(*m_bank, RefusedWrites::Cause::Locked);
    reopen();
    QCOMPARE(m_boxes->texts(), QStringList{BankLocked});
    QCOMPARE(courses->count(), 4);
    QCOMPARE(courses->currentText(), QStringLiteral("财经法规与会计职业道德"));
    QCOMPARE(buttonCaptions(), QStringList{"sbZhangJie0=第一章 支付结算"});
    QCOMPARE(choice(), (QStringList{"请选择章节。。。", "0", "0", "0", "0", "0", "no start"}));

    refusal.Lift();
    click("sbZhangJie0");
    QCOMPARE(choice(), (QStringList{"第一章 支付结算", "2", "1", "0", "0", "1", "start"}));
    QCOMPARE(m_w->KeChengID, QStringLiteral("C8"));
    QCOMPARE(m_w->ZhangJieID, QStringLiteral("Z5"));
    QCOMPARE(m_boxes->texts(), QStringList{BankLocked});
}

// The page is opened again after a run, and the bank refuses the course
// list: the page's choice is in front, not the result page of that run.
void TestPracticeSetup::aRefusedOpeningShowsThePageNotTheLastResult()
{
    clickChapter(0);
    QVERIFY(runFrom("sbKaiShiLianXi"));
    QCOMPARE(front(), QStringLiteral("gbRes"));

    RefusedWrites refusal(*m_bank, RefusedWrites::Cause::Locked);
    reopen();
    QCOMPARE(m_boxes->texts().last(), BankLocked);
    QCOMPARE(front(), QStringLiteral("gbTiKuXinXi"));
}

// The chapters of a newly chosen course cannot be read: the page shows no
// chapter buttons rather than those of the course before.
void TestPracticeSetup::aRefusedCourseChangeShowsNoChapters()
{
    auto* courses = child<QComboBox>("cbKeCheng");
    clickChapter(0);

    RefusedWrites refusal(*m_bank, RefusedWrites::Cause::Locked);
    courses->setCurrentIndex(2);
    QCOMPARE(m_boxes->texts(), QStringList{BankLocked});
    QVERIFY(buttonCaptions().isEmpty());
    QCOMPARE(choice().first(), QStringLiteral("请选择章节。。。"));
    QCOMPARE(choice().last(), QStringLiteral("no start"));
    QCOMPARE(m_w->KeChengID, QStringLiteral("C7"));

    refusal.Lift();
    courses->setCurrentIndex(3);
    QCOMPARE(buttonCaptions(), QStringList{"sbZhangJie0=第九章 另一门"});
    clickChapter(0);
    QCOMPARE(choice(), (QStringList{"第九章 另一门", "1", "1", "0", "0", "0", "start"}));
    QCOMPARE(m_w->KeChengID, QStringLiteral("C6"));
}

void TestPracticeSetup::aCourseWhoseChaptersWereRefusedIsReadWhenPickedAgain_data()
{
    QTest::addColumn<bool>("byOpening"); // the refused read: the page's opening, else a pick of another course
    QTest::addColumn<int>("course");
    QTest::addColumn<QStringList>("buttons");

    QTest::newRow("another course picked while the bank is held")
        << false << 2 << QStringList{"sbZhangJie0=第一章 会计电算化基本要求与会计核算软件的功能模块"};
    QTest::newRow("the page opened while its chapters cannot be read")
        << true << 0 << QStringList{"sbZhangJie0=第一章 总论", "sbZhangJie1=第二章 同名", "sbZhangJie2=第二章 同名"};
}

// The chapters of the course shown could not be read: picking that course
// again, the way a candidate tries again, reads them once more, with one
// error box for each read refused. A course whose chapters were read is left
// as it is when picked again.
void TestPracticeSetup::aCourseWhoseChaptersWereRefusedIsReadWhenPickedAgain()
{
    QFETCH(bool, byOpening);
    QFETCH(int, course);
    QFETCH(QStringList, buttons);

    std::optional<RefusedWrites> refusal;
    if (byOpening) {
        // The course list can be read, its chapters cannot.
        m_bank->exec("alter table tabZhangJie rename to tabZhangJieAway");
        reopen();
    } else {
        refusal.emplace(*m_bank, RefusedWrites::Cause::Locked);
        pickCourse(course);
    }
    QCOMPARE(m_boxes->shown().size(), 1);
    QVERIFY(buttonCaptions().isEmpty());
    QCOMPARE(child<QComboBox>("cbKeCheng")->currentIndex(), course);

    pickCourse(course); // tried again, refused again
    QCOMPARE(m_boxes->shown().size(), 2);
    QVERIFY(buttonCaptions().isEmpty());

    if (byOpening) {
        m_bank->exec("alter table tabZhangJieAway rename to tabZhangJie");
    } else {
        refusal.reset();
    }
    pickCourse(course);
    QCOMPARE(buttonCaptions(), buttons);
    QCOMPARE(m_boxes->shown().size(), 2);

    clickChapter(0);
    const QStringList chosen = choice();
    QCOMPARE(chosen.last(), QStringLiteral("start"));
    pickCourse(course);
    QCOMPARE(choice(), chosen);
    QCOMPARE(buttonCaptions(), buttons);
    QCOMPARE(m_boxes->shown().size(), 2);
}

// The counts of a clicked chapter cannot be read: neither it nor the chapter
// chosen before is left chosen, the counts of the one before go with it, and
// the start stays closed until a click reads them.
void TestPracticeSetup::aChapterWhoseCountsAreRefusedIsNotChosen()
{
    clickChapter(0);
    QCOMPARE(choice(), (QStringList{"第一章 总论", "5", "2", "1", "1", "1", "start"}));
    QCOMPARE(countFields(), (QStringList{"2/2", "1/1", "1/1", "1/1"}));

    RefusedWrites refusal(*m_bank, RefusedWrites::Cause::Locked);
    click("sbZhangJie1");
    QCOMPARE(m_boxes->texts(), QStringList{BankLocked});
    QCOMPARE(choice(), (QStringList{"请选择章节。。。", "0", "0", "0", "0", "0", "no start"}));
    QCOMPARE(countFields(), (QStringList{"0/0", "0/0", "0/0", "0/0"}));

    refusal.Lift();
    click("sbZhangJie1");
    QCOMPARE(choice(), (QStringList{"第二章 同名", "1", "1", "0", "0", "0", "start"}));
    QCOMPARE(countFields(), (QStringList{"1/1", "0/0", "0/0", "0/0"}));
    QCOMPARE(m_w->ZhangJieID, QStringLiteral("Z2"));
    QVERIFY(runFrom("sbKaiShiLianXi"));
    QCOMPARE(itemIds(), QStringList{"1101"});
}

QTEST_MAIN(TestPracticeSetup)
#include "tst_practicesetup.moc"
