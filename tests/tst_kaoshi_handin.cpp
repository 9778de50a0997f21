#include "platform/Clock.h"
#include "practice/rules/HandInRules.h"
#include "practice/ColorFromTColor.h"
#include "store/Codes.h"
#include "store/DataModule.h"
#include "store/Globals.h"
#include "tests/support/ExamFixture.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

using Result = MessageBox::Result;

// The mock exam's calculation answers, subject picker, countdown and hand-in.
class TestKaoShiHandIn : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void typingInAnotherPartSavesIntoIt_data();
    void typingInAnotherPartSavesIntoIt();
    void journalPartIsSavedOnEveryChange();
    void pickerWritesAndSaves();
    void pickerCloses_data();
    void pickerCloses();
    void ticks_data();
    void ticks();
    void summaryTextAndNoChangesNothing();
    void everythingAnsweredSkipsTheSummary();
    void confirmedHandIn();
    void handInAtTimeUpIncludesWhatIsBeingTyped();
    void oneHandInAtATime();
    void aDatabaseErrorKeepsTheExamAlive();
    void closeBoxGoesToTheHandIn();
    void aRefusedHandInCanBeTriedAgainOrLeft_data();
    void aRefusedHandInCanBeTriedAgainOrLeft();
    void aNewExamMeetsThePlainRefusalAgain();
    void aReviewOfAStoredExamMeetsThePlainRefusal_data();
    void aReviewOfAStoredExamMeetsThePlainRefusal();
    void anExamWhoseSecondIsTakenKeepsItsOwnRow();

private:
    std::unique_ptr<ExamFixture> f;

    TfrmKaoShi& w() { return *f->w; }
    QLineEdit* edit(const QString& name) const { return f->child<QLineEdit>(name); }
    void type(const QString& editName, const QString& text) const
    {
        QLineEdit* e = edit(editName);
        e->setFocus();
        // Typed key by key, as the candidate types (Chinese included).
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(e, &press);
        }
    }
    void setLeft(double seconds) { Clock::SetNow(w().StartTime.addMSecs(qint64((3600 - seconds) * 1000))); }
    void chooseSubject(const QString& subject);
    // Hands the exam in by its hotspot, answering Yes to the unanswered
    // summary, the confirmation and moreAnswers boxes after them (the
    // question that offers leaving without saving).
    void handIn(int moreAnswers);
};

namespace {

TItem& itemAt(int index)
{
    return *ItemList.Objects(index);
}

// What the bank's words are followed by: in the error of a first refusal, and
// in the question that offers leaving without saving.
const QString FurtherTryHint = QStringLiteral("\n再试一次仍不能保存时，可以选择不保存成绩而交卷。");
const QString LeaveQuestion = QStringLiteral("\n\n成绩未能保存，仍要交卷吗？");
const QString ReadOnlyCause = QStringLiteral("题库为只读，无法写入，请取消题库文件的只读属性后再试。");
const QString LockedCause = QStringLiteral("题库正被其他程序使用，请稍后再试。");

} // namespace

void TestKaoShiHandIn::init()
{
    f = std::make_unique<ExamFixture>();
    f->startPaper();
    f->enterExam();
}

void TestKaoShiHandIn::cleanup()
{
    f.reset();
}

void TestKaoShiHandIn::chooseSubject(const QString& subject)
{
    auto* tree = f->child<QTreeWidget>("tvKeMu");
    const auto found = tree->findItems(subject, Qt::MatchExactly | Qt::MatchRecursive);
    QCOMPARE(found.size(), 1);
    tree->setCurrentItem(found.first());
    f->click("sbOK");
}

void TestKaoShiHandIn::handIn(int moreAnswers)
{
    f->boxes->clear();
    for (int i = 0; i < 2 + moreAnswers; ++i) {
        f->boxes->answer(Result::Yes);
    }
    f->click("sbEndEx");
    QCOMPARE(f->boxes->pending(), 0);
}

void TestKaoShiHandIn::typingInAnotherPartSavesIntoIt_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("score");
    QTest::newRow("right") << "300" << 200;
    QTest::newRow("blanks around are trimmed") << " 300 " << 200;
    QTest::newRow("other text") << "300.00" << 0;
}

void TestKaoShiHandIn::typingInAnotherPartSavesIntoIt()
{
    QFETCH(QString, typed);
    QFETCH(int, score);
    f->show(5); // part A of 4001 is current; part D is entry 7
    type("p2lD_edtJE", typed);
    QCOMPARE(itemAt(7).UserAnswer, typed);
    QCOMPARE(itemAt(7).UserScore, score);
    QCOMPARE(itemAt(7).ColorMark, ColorMarkYiZuo);
    QVERIFY(itemAt(5).UserAnswer.isEmpty());
    QCOMPARE(f->child<QToolButton>("pnlItem108")->palette().color(QPalette::Button), ColorFromTColor(YiZuoColor));
    QCOMPARE(f->child<QToolButton>("pnlItem106")->palette().color(QPalette::Button), ColorFromTColor(DangQianColor));

    // Emptied again: unanswered.
    edit("p2lD_edtJE")->selectAll();
    QTest::keyClick(edit("p2lD_edtJE"), Qt::Key_Delete);
    QCOMPARE(itemAt(7).UserAnswer, QString());
    QCOMPARE(itemAt(7).ColorMark, ColorMarkWeiZuo);
}

void TestKaoShiHandIn::journalPartIsSavedOnEveryChange()
{
    f->show(6); // part B current; part A (entry 5) is a journal part
    f->click("pnlA_rbJ1");
    type("pnlA_edtKM1", "库存现金");
    type("pnlA_edtJE1", "500");
    f->click("pnlA_rbD2");
    type("pnlA_edtKM2", " 银行存款");
    type("pnlA_edtJE2", "500");
    QCOMPARE(itemAt(5).UserAnswer,
             QStringLiteral("true\r\nfalse\r\n库存现金\r\n500\r\nfalse\r\ntrue\r\n 银行存款\r\n500\r\n"));
    QCOMPARE(itemAt(5).UserScore, 200);
    QCOMPARE(itemAt(5).ColorMark, ColorMarkYiZuo);

    // A third row typed and removed: saved without it.
    f->click("pnlA_bbtnAdd2");
    type("pnlA_edtKM3", "应收账款");
    QCOMPARE(itemAt(5).UserScore, 0);
    f->click("pnlA_bbtnSub3");
    QCOMPARE(itemAt(5).UserScore, 200);
    QVERIFY(!itemAt(5).UserAnswer.contains(QStringLiteral("应收账款")));

    // Leave and come back: the rows return as typed.
    f->click("Label15");
    f->click("Label14");
    QCOMPARE(w().Item_Index, 6);
    QCOMPARE(edit("pnlA_edtKM2")->text(), QStringLiteral(" 银行存款"));
    QVERIFY(f->child<QRadioButton>("pnlA_rbD2")->isChecked());
    QVERIFY(!f->child<QRadioButton>("pnlA_rbJ2")->isChecked());
    QVERIFY(f->child<QWidget>("pnlA_edtKM3")->isHidden());

    // The tally counts the part right by its part rule.
    f->boxes->answer(Result::Yes);
    f->boxes->answer(Result::Yes);
    f->click("sbEndEx");
    QCOMPARE(w().ZhengQueCnt, 1);
    QCOMPARE(w().DeFen, 200);
}

void TestKaoShiHandIn::pickerWritesAndSaves()
{
    f->show(5);
    f->click("pnlA_rbJ1");
    f->click("pnlA_bbtnKM1");
    auto* picker = f->child<QWidget>("pnlKeMu");
    QVERIFY(!picker->isHidden());
    // A parent asks for a child and the picker stays open.
    auto* tree = f->child<QTreeWidget>("tvKeMu");
    tree->setCurrentItem(tree->topLevelItem(0));
    f->click("sbOK");
    QCOMPARE(f->boxes->last().text, QStringLiteral("请选择科目的子项"));
    QVERIFY(!picker->isHidden());

    chooseSubject("库存现金");
    QVERIFY(picker->isHidden());
    QCOMPARE(edit("pnlA_edtKM1")->text(), QStringLiteral("库存现金"));
    // Saved at once, with what the row already held.
    QCOMPARE(itemAt(5).UserAnswer, QStringLiteral("true\r\nfalse\r\n库存现金\r\n\r\n"));
    QCOMPARE(itemAt(5).ColorMark, ColorMarkYiZuo);
}

void TestKaoShiHandIn::pickerCloses_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("another entry shown") << "step";
    QTest::newRow("its row removed") << "remove";
    QTest::newRow("hand-in") << "handin";
    QTest::newRow("window opened again") << "reopen";
}

void TestKaoShiHandIn::pickerCloses()
{
    QFETCH(QString, how);
    f->show(5);
    f->click("pnlA_bbtnKM2");
    auto* picker = f->child<QWidget>("pnlKeMu");
    QVERIFY(!picker->isHidden());
    if (how == "step") {
        f->click("Label15");
    } else if (how == "remove") {
        f->click("pnlA_bbtnSub2");
    } else if (how == "handin") {
        f->click("sbEndEx"); // answered No
    } else {
        w().hide();
        w().LXMode = LXModeView;
        w().show();
    }
    QVERIFY(picker->isHidden());
    // Nothing can land anywhere afterwards.
    auto* tree = f->child<QTreeWidget>("tvKeMu");
    tree->setCurrentItem(tree->findItems("库存现金", Qt::MatchExactly | Qt::MatchRecursive).first());
    f->click("sbOK");
    for (int i = 0; i < ItemList.Count(); ++i) {
        QVERIFY(!itemAt(i).UserAnswer.contains(QStringLiteral("库存现金")));
    }
}

void TestKaoShiHandIn::ticks_data()
{
    QTest::addColumn<double>("left");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("warning");
    QTest::addColumn<bool>("handIn");
    QTest::newRow("start") << 3600.0 << "01:00:00" << false << false;
    QTest::newRow("cut to seconds") << 1234.9 << "00:20:34" << false << false;
    QTest::newRow("five minutes") << 300.4 << "00:05:00" << true << false;
    QTest::newRow("a late tick misses it") << 299.0 << "00:04:59" << false << false;
    QTest::newRow("time up") << 0.0 << "00:00:00" << false << true;
    QTest::newRow("never counts up") << -65.0 << "00:00:00" << false << true;
}

void TestKaoShiHandIn::ticks()
{
    QFETCH(double, left);
    QFETCH(QString, label);
    QFETCH(bool, warning);
    QFETCH(bool, handIn);
    setLeft(left);
    w().Timer1Timer();
    QCOMPARE(f->child<QLabel>("lblLeftTime")->text(), label);
    QCOMPARE(f->boxes->texts().contains(FiveMinuteWarningText), warning);
    if (warning) {
        QCOMPARE(f->boxes->last().caption, QStringLiteral("提示"));
        QCOMPARE(f->boxes->last().icon, MessageBox::Icon::None);
        // Once only: the next tick a second later reads 00:04:59.
        Clock::Advance(1000);
        w().Timer1Timer();
        QCOMPARE(f->boxes->texts().count(FiveMinuteWarningText), 1);
    }
    // At the end the hand-in asks (and is declined: the exam goes on).
    const bool asked = std::any_of(f->boxes->shown().begin(), f->boxes->shown().end(),
                                   [](const ShownMessage& m) { return m.caption == UnansweredSummaryCaption; });
    QCOMPARE(asked, handIn);
    QVERIFY(w().isVisible());
    QVERIFY(f->child<QTimer>("Timer1")->isActive());
}

void TestKaoShiHandIn::summaryTextAndNoChangesNothing()
{
    f->show(0);
    f->child<QAbstractButton>("cbA")->click();
    f->show(5);
    type("p2lB_edtJE", "1200");
    w().YiLianXiCnt = 9;
    f->click("sbEndEx");
    QCOMPARE(f->boxes->shown().size(), 1);
    const ShownMessage summary = f->boxes->last();
    // 4001 counts as unanswered: its part A is.
    QCOMPARE(summary.text, QStringLiteral("您还有4类题未做\n"
                                          "       1、单选题有1题未做！            共计2题\n"
                                          "       2、多选题有2题未做！            共计2题\n"
                                          "       3、判断题有1题未做！            共计1题\n"
                                          "       4、分析题有3题未做！            共计3题\n"));
    QCOMPARE(summary.caption, QStringLiteral("待查确认"));
    QCOMPARE(summary.buttons, MessageBox::Buttons::YesNo);
    QCOMPARE(summary.icon, MessageBox::Icon::None);
    QVERIFY(w().isVisible());
    QCOMPARE(w().YiLianXiCnt, 9);
    QCOMPARE(itemAt(0).UserAnswer, QStringLiteral("A"));

    // Yes, then No at the confirmation: nothing either.
    f->boxes->answer(Result::Yes);
    f->click("sbEndEx");
    QCOMPARE(f->boxes->last().text, HandInConfirmText);
    QCOMPARE(f->boxes->last().caption, HandInConfirmCaption);
    QVERIFY(w().isVisible());
    QCOMPARE(w().YiLianXiCnt, 9);
    f->bank->db().GetXueXiLog();
    QCOMPARE(XueXiLogList.Count(), 0);
}

void TestKaoShiHandIn::everythingAnsweredSkipsTheSummary()
{
    for (int i = 0; i < ItemList.Count(); ++i) {
        itemAt(i).UserAnswer = "A";
    }
    f->click("sbEndEx");
    QCOMPARE(f->boxes->shown().size(), 1);
    QCOMPARE(f->boxes->last().text, HandInConfirmText);
}

void TestKaoShiHandIn::confirmedHandIn()
{
    // Scores summing to 1999 hundredths.
    itemAt(0).UserAnswer = "A";
    itemAt(0).UserScore = 100;
    itemAt(1).UserAnswer = "B";
    itemAt(5).UserAnswer = "x";
    itemAt(5).UserScore = 1899;
    Clock::SetNow(w().StartTime.addSecs(25 * 60 + 7));
    f->boxes->answer(Result::Yes);
    f->boxes->answer(Result::Yes);
    QTimer::singleShot(0, &w(), [this] { f->click("sbEndEx"); });
    QCOMPARE(w().exec(), int(QDialog::Accepted));
    QVERIFY(!f->child<QTimer>("Timer1")->isActive());
    QCOMPARE(w().YiLianXiCnt, 3);
    QCOMPARE(w().WeiLianXiCnt, 9);
    QCOMPARE(w().ZhengQueCnt, 1);
    QCOMPARE(w().CuoWuCnt, 11);
    QCOMPARE(w().DeFen, 1999);
    QCOMPARE(w().ManFen, 100 * 5 + 600 + 400 + 400);

    f->bank->db().GetXueXiLog();
    QCOMPARE(XueXiLogList.Count(), 1);
    const TXueXiLog& row = *XueXiLogList.Objects(0);
    QCOMPARE(row.T_ID, ExamNow.toString(TestIDFormat));
    QCOMPARE(row.T_type, QStringLiteral("模拟考试"));
    QCOMPARE(row.T_score, QStringLiteral("19"));
    QCOMPARE(row.T_true, QStringLiteral("1"));
    QCOMPARE(row.T_havdo, QStringLiteral("3"));
    QCOMPARE(row.T_time, QStringLiteral("00:25:07"));
    QCOMPARE(row.T_KeCheng, QStringLiteral("会计基础"));
    QCOMPARE(row.T_ZhangJie, QStringLiteral("模拟试卷一"));

    // A closed window's countdown never starts again.
    w().Timer1Timer();
    QVERIFY(!f->child<QTimer>("Timer1")->isActive());
}

void TestKaoShiHandIn::handInAtTimeUpIncludesWhatIsBeingTyped()
{
    f->show(6);
    type("p2lB_edtJE", "120");
    setLeft(0);
    f->boxes->answer(Result::Yes);
    f->boxes->answer(Result::Yes);
    w().Timer1Timer();
    QVERIFY(w().isHidden());
    QCOMPARE(w().result(), int(QDialog::Accepted));
    QCOMPARE(w().YiLianXiCnt, 1);
}

void TestKaoShiHandIn::oneHandInAtATime()
{
    setLeft(0);
    int ticks = 0;
    // While the hotspot's hand-in asks, the countdown reaches its end.
    f->boxes->whileShown([&](const ShownMessage&) {
        if (ticks++ == 0) {
            w().Timer1Timer();
        }
    });
    f->boxes->answer(Result::Yes);
    f->boxes->answer(Result::Yes);
    f->click("sbEndEx");
    QCOMPARE(f->boxes->shown().size(), 2);
    QCOMPARE(f->child<QLabel>("lblLeftTime")->text(), QStringLiteral("00:00:00"));
    QVERIFY(w().isHidden());
    f->bank->db().GetXueXiLog();
    QCOMPARE(XueXiLogList.Count(), 1);
}

void TestKaoShiHandIn::aDatabaseErrorKeepsTheExamAlive()
{
    f->bank->exec("drop table tabTestHis");
    setLeft(0);
    f->boxes->answer(Result::Yes);
    f->boxes->answer(Result::Yes);
    w().Timer1Timer();
    QCOMPARE(f->boxes->last().icon, MessageBox::Icon::Error);
    QVERIFY(w().isVisible());
    QVERIFY(f->child<QTimer>("Timer1")->isActive());
    // The next tick asks again.
    f->boxes->clear();
    w().Timer1Timer();
    QVERIFY(!f->boxes->shown().isEmpty());
}

void TestKaoShiHandIn::closeBoxGoesToTheHandIn()
{
    w().close();
    QVERIFY(w().isVisible());
    QCOMPARE(f->boxes->shown().size(), 1);
    QCOMPARE(f->boxes->last().caption, UnansweredSummaryCaption);
    QVERIFY(f->child<QTimer>("Timer1")->isActive());

    f->boxes->answer(Result::Yes);
    f->boxes->answer(Result::Yes);
    w().close();
    QVERIFY(w().isHidden());
    QCOMPARE(w().result(), int(QDialog::Accepted));
}

void TestKaoShiHandIn::aRefusedHandInCanBeTriedAgainOrLeft_data()
{
    QTest::addColumn<int>("cause");
    QTest::addColumn<QString>("causeText"); // the bank's words for it
    QTest::addColumn<QString>("way");

    const int readOnly = static_cast<int>(RefusedWrites::Cause::ReadOnly);
    const int locked = static_cast<int>(RefusedWrites::Cause::Locked);
    QTest::newRow("write-protected, hand-in hotspot") << readOnly << ReadOnlyCause << "hotspot";
    QTest::newRow("write-protected, the time is up") << readOnly << ReadOnlyCause << "countdown";
    QTest::newRow("held by another copy, close box") << locked << LockedCause << "close";
}

// The bank refuses the hand-in's store: the first refusal shows the bank's
// error and the exam goes on; a further one asks whether to leave without
// saving. Leaving closes the window as a hand-in does, with the tally in the
// result fields and nothing stored. The countdown's forced hand-in is no
// exception: once the time is up the exam can still be left. A review of the
// exam left so, refused again, asks at once after the hand-in's own
// confirmations; ended once the cause is gone, it stores the exam.
void TestKaoShiHandIn::aRefusedHandInCanBeTriedAgainOrLeft()
{
    QFETCH(int, cause);
    QFETCH(QString, causeText);
    QFETCH(QString, way);

    itemAt(1).UserAnswer = "C";
    itemAt(1).UserScore = 100;
    if (way == "countdown") {
        setLeft(0);
    }
    const auto handInTried = [&](std::initializer_list<Result> answers) {
        f->boxes->clear();
        f->boxes->answer(Result::Yes); // the unanswered summary
        f->boxes->answer(Result::Yes); // the confirmation
        for (const Result answer : answers) {
            f->boxes->answer(answer);
        }
        if (way == "hotspot") {
            f->click("sbEndEx");
        } else if (way == "close") {
            w().close();
        } else {
            w().Timer1Timer();
        }
        QCOMPARE(f->boxes->pending(), 0);
    };

    auto refusal = std::make_unique<RefusedWrites>(*f->bank, static_cast<RefusedWrites::Cause>(cause));
    handInTried({});
    QCOMPARE(f->boxes->shown().size(), 3);
    const ShownMessage error = f->boxes->last();
    QCOMPARE(error.icon, MessageBox::Icon::Error);
    QCOMPARE(error.text, causeText + FurtherTryHint);
    QVERIFY(!error.detail.isEmpty());
    QVERIFY(w().isVisible());
    QVERIFY(f->child<QTimer>("Timer1")->isActive());

    handInTried({Result::No});
    QCOMPARE(f->boxes->shown().size(), 3);
    const ShownMessage question = f->boxes->last();
    QCOMPARE(question.text, causeText + LeaveQuestion);
    QCOMPARE(question.caption, QStringLiteral("保存失败"));
    QCOMPARE(question.buttons, MessageBox::Buttons::YesNoDefaultNo);
    QCOMPARE(question.detail, error.detail);
    QVERIFY(w().isVisible());
    QVERIFY(f->child<QTimer>("Timer1")->isActive());

    handInTried({Result::Yes});
    QVERIFY(w().isHidden());
    QCOMPARE(w().result(), int(QDialog::Accepted));
    QVERIFY(!f->child<QTimer>("Timer1")->isActive());
    QCOMPARE(w().ZhengQueCnt, 1);
    QCOMPARE(w().DeFen, 100);
    QVERIFY(!w().ResultStored);

    refusal->Lift();
    QCOMPARE(f->bank->column("select count(*) as c0 from tabTestHis"), QStringList{"0"});

    // A review of the exam, as the result page's command opens it; it has no
    // countdown, so the candidate hands it in by the hotspot.
    if (way == "countdown") {
        way = "hotspot";
    }
    const auto review = [&] {
        w().LXMode = LXModeView;
        w().ShowExamScreen();
        w().show();
    };
    // Under the same refusal: after the hand-in's confirmations the question
    // comes at once, with no error box and no second hand-in.
    review();
    refusal = std::make_unique<RefusedWrites>(*f->bank, static_cast<RefusedWrites::Cause>(cause));
    handInTried({Result::No});
    QCOMPARE(f->boxes->shown().size(), 3);
    QCOMPARE(f->boxes->last().text, causeText + LeaveQuestion);
    QCOMPARE(f->boxes->last().detail, error.detail);
    QVERIFY(w().isVisible());
    handInTried({Result::Yes});
    QCOMPARE(f->boxes->shown().size(), 3);
    QVERIFY(w().isHidden());
    QVERIFY(!w().ResultStored);
    refusal->Lift();
    QCOMPARE(f->bank->column("select count(*) as c0 from tabTestHis"), QStringList{"0"});

    // With the cause gone, the review's hand-in stores the exam, asking
    // nothing beyond its confirmations.
    review();
    handInTried({});
    QCOMPARE(f->boxes->shown().size(), 2);
    QVERIFY(w().isHidden());
    QVERIFY(w().ResultStored);
    QCOMPARE(f->bank->column("select TEST_ID || ' ' || TEST_TRUE as c0 from tabTestHis"),
             QStringList{w().Test_ID + " 1"});
}

// An exam left without saving earns its reviews the question at once; a new
// exam has been refused nothing yet, and its first refusal is the plain error
// again.
void TestKaoShiHandIn::aNewExamMeetsThePlainRefusalAgain()
{
    RefusedWrites refusal(*f->bank, RefusedWrites::Cause::ReadOnly);
    handIn(0); // the error
    QVERIFY(w().isVisible());
    handIn(1); // the question
    QVERIFY(w().isHidden());
    QVERIFY(!w().ResultStored);

    // A new exam, as its start command sets it: it has stored nothing and
    // been refused nothing.
    Clock::SetNow(ExamNow.addSecs(10 * 60));
    f->startPaper();
    f->enterExam();
    handIn(0);
    QCOMPARE(f->boxes->shown().size(), 3);
    QCOMPARE(f->boxes->last().icon, MessageBox::Icon::Error);
    QCOMPARE(f->boxes->last().text, ReadOnlyCause + FurtherTryHint);
    QVERIFY(w().isVisible());
    QVERIFY(f->child<QTimer>("Timer1")->isActive());

    // Its own way out comes at its second refusal.
    handIn(1);
    QCOMPARE(f->boxes->last().text, ReadOnlyCause + LeaveQuestion);
    QVERIFY(w().isHidden());
}

void TestKaoShiHandIn::aReviewOfAStoredExamMeetsThePlainRefusal_data()
{
    QTest::addColumn<int>("cause");
    QTest::addColumn<QString>("causeText");

    QTest::newRow("write-protected") << static_cast<int>(RefusedWrites::Cause::ReadOnly) << ReadOnlyCause;
    QTest::newRow("held by another copy") << static_cast<int>(RefusedWrites::Cause::Locked) << LockedCause;
}

// Only an exam left without saving earns its reviews the question at once:
// the review of an exam that was stored meets the plain refusal first, the
// error with its hint and the exam staying, and its way out at the refusal
// after.
void TestKaoShiHandIn::aReviewOfAStoredExamMeetsThePlainRefusal()
{
    QFETCH(int, cause);
    QFETCH(QString, causeText);

    itemAt(1).UserAnswer = "C";
    itemAt(1).UserScore = 100;
    handIn(0);
    QVERIFY(w().isHidden());
    QVERIFY(w().ResultStored);

    // A review of the exam, as the result page's command opens it.
    w().LXMode = LXModeView;
    w().ShowExamScreen();
    w().show();
    RefusedWrites refusal(*f->bank, static_cast<RefusedWrites::Cause>(cause));
    handIn(0);
    QCOMPARE(f->boxes->shown().size(), 3);
    QCOMPARE(f->boxes->last().icon, MessageBox::Icon::Error);
    QCOMPARE(f->boxes->last().text, causeText + FurtherTryHint);
    QVERIFY(w().isVisible());
    QVERIFY(w().ResultStored);

    handIn(1);
    QCOMPARE(f->boxes->last().text, causeText + LeaveQuestion);
    QVERIFY(w().isHidden());
    QVERIFY(!w().ResultStored);
    // The row its first hand-in stored stays as it was.
    refusal.Lift();
    QCOMPARE(f->bank->column("select TEST_ID || ' ' || TEST_TRUE as c0 from tabTestHis"),
             QStringList{w().Test_ID + " 1"});
}

// Another copy of the program stored a run started in the same second: the
// exam keeps a row of its own, the next second, and a review of it replaces
// that row and no other.
void TestKaoShiHandIn::anExamWhoseSecondIsTakenKeepsItsOwnRow()
{
    const QString runId = ExamNow.toString(TestIDFormat);
    QCOMPARE(w().Test_ID, runId);
    f->bank->db().InsertTestInfo(runId, "3", "0", "3", "0", "00:05:00", "章节练习", "会计基础", "第一章", 3);
    Clock::SetNow(w().StartTime.addSecs(60));
    handIn(0);
    QVERIFY(w().isHidden());
    const QString ownId = ExamNow.addSecs(1).toString(TestIDFormat);
    QCOMPARE(w().Test_ID, ownId);

    w().LXMode = LXModeView;
    w().ShowExamScreen();
    w().show();
    Clock::SetNow(w().StartTime.addSecs(120));
    handIn(0);
    QVERIFY(w().isHidden());
    QCOMPARE(w().Test_ID, ownId);
    QCOMPARE(f->bank->column("select TEST_ID || ' ' || TEST_TYPE || ' ' || TEST_TIME as c0 from tabTestHis "
                             "order by TEST_ID"),
             (QStringList{runId + " 章节练习 00:05:00", ownId + " 模拟考试 00:02:00"}));
}

QTEST_MAIN(TestKaoShiHandIn)
#include "tst_kaoshi_handin.moc"
