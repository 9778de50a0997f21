#include "platform/Clock.h"
#include "practice/rules/RunRules.h"
#include "store/Codes.h"
#include "store/DataModule.h"
#include "store/Globals.h"
#include "tests/support/FixtureBank.h"

#include <QtTest>

#include <memory>

using RunRules::RunWindow;

Q_DECLARE_METATYPE(RunRules::RunWindow)

// The rules both run windows share: loading by type, stepping by run mode,
// choice answers, the essence toggle and the tally that ends a run with its
// history row.
class TestRunRules : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void stepping_data();
    void stepping();
    void answersByOptions_data();
    void answersByOptions();
    void recordingAnAnswer_data();
    void recordingAnAnswer();
    void loadingByType_data();
    void loadingByType();
    void togglingEssence_data();
    void togglingEssence();
    void tallyCountsEveryEntry();
    void tallyOfBankScores_data();
    void tallyOfBankScores();
    void historyRow_data();
    void historyRow();
    void reviewRangeByQuestion_data();
    void reviewRangeByQuestion();
};

namespace {

std::unique_ptr<TItem> entry(const QString& id, const QString& answer, int score, const QString& userAnswer = {},
                             int userScore = 0)
{
    auto item = std::make_unique<TItem>();
    item->ItemID = id;
    item->ItemType = ItemTypeDanXuan;
    item->ItemAnswer = answer;
    item->ItemScore = score;
    item->UserAnswer = userAnswer;
    item->UserScore = userScore;
    item->ColorMark = ColorMarkWeiZuo;
    return item;
}

// Five entries: 0 unanswered, 1 wrong, 2 right, 3 only blanks (unanswered for
// the filters), 4 wrong.
void fillSteppingList(TStringList<TItem>& list)
{
    list.Clear();
    list.Add("1", entry("1", "A", 100));
    list.Add("2", entry("2", "A", 100, "B", 0));
    list.Add("3", entry("3", "B", 100, "B", 100));
    list.Add("4", entry("4", "C", 100, "  ", 0));
    list.Add("5", entry("5", "AB", 200, "A", 0));
}

} // namespace

void TestRunRules::cleanup()
{
    Clock::SetNow(QDateTime());
    ItemList.Clear();
}

void TestRunRules::stepping_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<RunWindow>("window");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("val");
    QTest::addColumn<int>("expected");

    const auto P = RunWindow::Practice;
    const auto E = RunWindow::Exam;
    QTest::newRow("fresh run: next") << LXModeFirst << P << 0 << 1 << 1;
    QTest::newRow("fresh run: next at the last entry stays") << LXModeFirst << P << 4 << 1 << 4;
    QTest::newRow("fresh run: previous at the first entry stays") << LXModeFirst << E << 0 << -1 << 0;
    QTest::newRow("view: from before the first") << LXModeView << E << -1 << 1 << 0;
    QTest::newRow("view: from past the last") << LXModeView << E << 5 << -1 << 4;
    QTest::newRow("new: previous") << LXModeNew << P << 3 << -1 << 2;
    QTest::newRow("essence review steps plainly in practice") << LXModeJingHua << P << 2 << 1 << 3;
    QTest::newRow("wrong-question review steps plainly in practice") << LXModeCuoTi << P << 2 << -1 << 1;
    QTest::newRow("the exam knows no essence review") << LXModeJingHua << E << 2 << 1 << 2;
    QTest::newRow("the exam knows no wrong-question review") << LXModeCuoTi << E << 2 << 1 << 2;
    QTest::newRow("error: next wrong entry") << LXModeError << P << 0 << 1 << 1;
    QTest::newRow("error: skips right and unanswered") << LXModeError << P << 1 << 1 << 4;
    QTest::newRow("error: nothing left after") << LXModeError << E << 4 << 1 << 4;
    QTest::newRow("error: previous wrong entry") << LXModeError << P << 4 << -1 << 1;
    QTest::newRow("error: nothing left before") << LXModeError << P << 1 << -1 << 1;
    QTest::newRow("error: first from before the list") << LXModeError << E << -1 << 1 << 1;
    QTest::newRow("notfinish: blanks count as unanswered") << LXModeNotFinish << P << 0 << 1 << 3;
    QTest::newRow("notfinish: nothing left after") << LXModeNotFinish << P << 3 << 1 << 3;
    QTest::newRow("notfinish: previous") << LXModeNotFinish << P << 3 << -1 << 0;
    QTest::newRow("notfinish: last from past the list") << LXModeNotFinish << E << 5 << -1 << 3;
    QTest::newRow("filter with a step of nothing") << LXModeError << P << 0 << 0 << 0;
    QTest::newRow("unknown mode does not move") << QStringLiteral("other") << P << 2 << 1 << 2;
}

void TestRunRules::stepping()
{
    QFETCH(QString, mode);
    QFETCH(RunWindow, window);
    QFETCH(int, index);
    QFETCH(int, val);
    QFETCH(int, expected);

    fillSteppingList(ItemList);
    QCOMPARE(RunRules::NextItemIndex(ItemList, mode, window, index, val), expected);
}

void TestRunRules::answersByOptions_data()
{
    QTest::addColumn<QString>("itemType");
    QTest::addColumn<bool>("practice");
    QTest::addColumn<bool>("exam");

    QTest::newRow("single choice") << ItemTypeDanXuan << true << true;
    QTest::newRow("multiple choice") << ItemTypeDuoXuan << true << true;
    QTest::newRow("true/false") << ItemTypePanDuan << true << true;
    QTest::newRow("calculation") << ItemTypeJiSuanFenXi << false << false;
    QTest::newRow("case sub-question") << ItemTypeAnLiFenXi << false << true;
    QTest::newRow("unknown type") << QStringLiteral("9") << false << false;
}

void TestRunRules::answersByOptions()
{
    QFETCH(QString, itemType);
    QFETCH(bool, practice);
    QFETCH(bool, exam);

    QCOMPARE(RunRules::AnswersByOptions(itemType, RunWindow::Practice), practice);
    QCOMPARE(RunRules::AnswersByOptions(itemType, RunWindow::Exam), exam);
}

void TestRunRules::recordingAnAnswer_data()
{
    QTest::addColumn<QString>("itemAnswer");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<int>("userScore");

    QTest::newRow("right earns the full score") << "AB"
                                                << "AB" << 0 << true << 250;
    QTest::newRow("part of the answer earns nothing") << "AB"
                                                      << "A" << 0 << true << 0;
    QTest::newRow("more than the answer earns nothing") << "AB"
                                                        << "ABC" << 0 << true << 0;
    QTest::newRow("spaces count") << " A"
                                  << "A" << 0 << true << 0;
    QTest::newRow("clearing the answer") << "A"
                                         << "" << 0 << true << 0;
    QTest::newRow("index below the list") << "A"
                                          << "A" << -1 << false << 0;
    QTest::newRow("index past the list") << "A"
                                         << "A" << 1 << false << 0;
}

void TestRunRules::recordingAnAnswer()
{
    QFETCH(QString, itemAnswer);
    QFETCH(QString, answer);
    QFETCH(int, index);
    QFETCH(bool, stored);
    QFETCH(int, userScore);

    TStringList<TItem> list;
    list.Add("1", entry("1", itemAnswer, 250, "X", 7));
    QCOMPARE(RunRules::RecordChoiceAnswer(list, index, answer), stored);
    const TItem& item = *list.Objects(0);
    QCOMPARE(item.UserAnswer, stored ? answer : QStringLiteral("X"));
    QCOMPARE(item.UserScore, stored ? userScore : 7);
}

namespace {

// The questions of ItemList's entries in list order, each run of entries of
// one question (a calculation question's parts) named once.
QStringList loadedQuestions()
{
    QStringList ids;
    for (int i = 0; i < ItemList.Count(); ++i) {
        const QString& id = ItemList.Objects(i)->ItemID;
        if (ids.isEmpty() || ids.last() != id) {
            ids << id;
        }
    }
    return ids;
}

} // namespace

void TestRunRules::loadingByType_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("random");
    QTest::addColumn<QList<int>>("counts"); // single, multiple, true/false, analysis
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("each type up to its count, in type order")
        << "Z1" << false << QList<int>{2, 1, 1, 1} << QStringList{"d1", "d2", "m1", "p1", "j1", "a1"};
    QTest::newRow("the analysis count serves calculation and case alike")
        << "Z1" << false << QList<int>{0, 0, 0, 2} << QStringList{"j1", "j2", "a1", "a2"};
    QTest::newRow("counts beyond the chapter load what it has")
        << "Z1" << false << QList<int>{9, 9, 9, 9}
        << QStringList{"d1", "d2", "d3", "m1", "m2", "p1", "p2", "j1", "j2", "a1", "a2"};
    QTest::newRow("nothing asked loads nothing") << "Z1" << false << QList<int>{0, 0, 0, 0} << QStringList{};
    QTest::newRow("a paper by its id") << "P1" << false << QList<int>{9, 9, 9, 9} << QStringList{"x1"};
    // A random draw runs over the course's chapters and papers, in no set order.
    QTest::newRow("random over the whole course")
        << "C1" << true << QList<int>{9, 0, 0, 0} << QStringList{"d1", "d2", "d3", "x1"};
    QTest::newRow("random by type") << "C2" << true << QList<int>{0, 0, 9, 0} << QStringList{"y2", "y3"};
}

void TestRunRules::loadingByType()
{
    QFETCH(QString, source);
    QFETCH(bool, random);
    QFETCH(QList<int>, counts);
    QFETCH(QStringList, expected);

    BankSource s;
    s.courses = {{"C1", "会计基础", ""}, {"C2", "财经法规", ""}};
    s.chapters = {{"Z1", "第一章", "C1", "1"}, {"P1", "试卷一", "C1", "2"}, {"Y1", "法规第一章", "C2", "1"}};
    // Stored out of type order, so that only the load gives the order.
    for (const auto& [id, type] : std::initializer_list<std::pair<const char*, const char*>>{{"a1", "5"},
                                                                                             {"j1", "4"},
                                                                                             {"p1", "3"},
                                                                                             {"m1", "2"},
                                                                                             {"d1", "1"},
                                                                                             {"d2", "1"},
                                                                                             {"d3", "1"},
                                                                                             {"m2", "2"},
                                                                                             {"p2", "3"},
                                                                                             {"j2", "4"},
                                                                                             {"a2", "5"}}) {
        s.questions.push_back(MakeQuestion(id, "Z1", type));
    }
    s.questions.push_back(MakeQuestion("x1", "P1", ItemTypeDanXuan));
    s.questions.push_back(MakeQuestion("y1", "Y1", ItemTypeDanXuan));
    s.questions.push_back(MakeQuestion("y2", "Y1", ItemTypePanDuan));
    s.questions.push_back(MakeQuestion("y3", "Y1", ItemTypePanDuan));
    for (const char* id : {"a1", "a2"}) {
        SubQuestionRow sub;
        sub.questionId = id;
        sub.no = 1;
        sub.subject = QStringLiteral("小题");
        sub.options = {QStringLiteral("甲"), QStringLiteral("乙"), {}, {}, {}, {}};
        sub.answer = QStringLiteral("A");
        sub.type = ItemTypeDanXuan;
        sub.score = 2;
        s.subQuestions.push_back(sub);
    }
    FixtureBank bank(s);

    // Whatever the list held before is gone.
    ItemList.Add("old", entry("old", "A", 100));
    RunRules::LoadByType(bank.db(), source, counts[0], counts[1], counts[2], counts[3], random);

    QStringList loaded = loadedQuestions();
    if (random) {
        loaded.sort();
    }
    QCOMPARE(loaded, expected);
}

void TestRunRules::togglingEssence_data()
{
    // Entries of questions 1, 2, 2 (a second part), 3, 2 (a later day's copy).
    QTest::addColumn<QString>("before"); // essence flags, one digit per entry
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("toggled");
    QTest::addColumn<QString>("after");

    QTest::newRow("a question of one entry") << "00000" << 0 << true << "10000";
    QTest::newRow("every entry of the question, near and far") << "00000" << 1 << true << "01101";
    QTest::newRow("switched off on every entry") << "11111" << 4 << true << "10010";
    // The shown entry decides the new flag; the others take it whatever they had.
    QTest::newRow("the shown entry's flag flips for all") << "01000" << 2 << true << "01101";
    QTest::newRow("the shown entry set: all off") << "00101" << 2 << true << "00000";
    QTest::newRow("index below the list") << "01000" << -1 << false << "01000";
    QTest::newRow("index past the list") << "01000" << 5 << false << "01000";
}

void TestRunRules::togglingEssence()
{
    QFETCH(QString, before);
    QFETCH(int, index);
    QFETCH(bool, toggled);
    QFETCH(QString, after);

    TStringList<TItem> list;
    const char* ids[] = {"1", "2", "2", "3", "2"};
    for (int i = 0; i < 5; ++i) {
        auto item = entry(ids[i], "A", 100);
        item->ItemFav = before[i] == u'1';
        list.Add(ids[i], std::move(item));
    }
    QCOMPARE(RunRules::ToggleEssence(list, index), toggled);
    QString flags;
    for (int i = 0; i < list.Count(); ++i) {
        flags += list.Objects(i)->ItemFav ? u'1' : u'0';
    }
    QCOMPARE(flags, after);
}

void TestRunRules::tallyCountsEveryEntry()
{
    TStringList<TItem> list;
    QCOMPARE(RunRules::TallyRun(list).WeiLianXiCnt, 0);

    list.Add("1", entry("1", "A", 100, "A", 100)); // right
    list.Add("2", entry("2", "AB", 200, "B", 0));  // wrong
    list.Add("3", entry("3", "C", 100));           // unanswered: not answered and wrong
    list.Add("4", entry("4", "", 0));              // no standard answer: right while unanswered
    list.Add("5", entry("5", "D", 100, " ", 0));   // a blank is an answer, a wrong one
    // A calculation part is right by its part rule, never by the question's
    // prose answer: a matching journal entry is right, a copy of the prose is not.
    auto calculation = entry("6", "见各小题", 333, "true\r\nfalse\r\n银行存款\r\n100\r\n", 333);
    calculation->ItemType = ItemTypeJiSuanFenXi;
    calculation->kind45Index = 1;
    calculation->ItemA = "借:银行存款=100";
    list.Add("6", std::move(calculation));
    auto prose = entry("6", "见各小题", 100, "见各小题", 0);
    prose->ItemType = ItemTypeJiSuanFenXi;
    prose->kind45Index = 2;
    prose->ItemB = "300";
    list.Add("6", std::move(prose));
    list.Add("7", entry("7", "B", 1, "A", 0));

    const RunRules::RunTally t = RunRules::TallyRun(list);
    QCOMPARE(t.YiLianXiCnt, 6);
    QCOMPARE(t.WeiLianXiCnt, 2);
    QCOMPARE(t.ZhengQueCnt, 3);
    QCOMPARE(t.CuoWuCnt, 5);
    QCOMPARE(t.ManFen, 100 + 200 + 100 + 0 + 100 + 333 + 100 + 1);
    QCOMPARE(t.DeFen, 433);
}

void TestRunRules::tallyOfBankScores_data()
{
    QTest::addColumn<QList<int>>("choices");   // whole points of single-choice questions, as the bank holds them
    QTest::addColumn<QList<int>>("caseParts"); // whole points of one case question's sub-questions
    QTest::addColumn<QString>("answers");      // per entry: r right, w wrong, - unanswered
    QTest::addColumn<bool>("exam");            // stored by the hand-in, else by the practice window's exit
    QTest::addColumn<qint64>("manFen");
    QTest::addColumn<qint64>("deFen");
    QTest::addColumn<QString>("score"); // the history row's score, whole points

    // The largest score the loader takes: whole points times 100 must fit 32 bits.
    const int top = INT32_MAX / ScoreScale;
    QTest::newRow("ordinary scores") << QList<int>{1, 2, 3} << QList<int>{} << "rwr" << false << qint64(600)
                                     << qint64(400) << "4";
    QTest::newRow("three at the limit") << QList<int>{top, top, top} << QList<int>{} << "rrr" << true
                                        << qint64(6442450800) << qint64(6442450800) << "64424508";
    QTest::newRow("a case question's sub-questions at the limit")
        << QList<int>{} << QList<int>{top, top, top} << "rr-" << false << qint64(6442450800) << qint64(4294967200)
        << "42949672";
    QTest::newRow("negative scores at the limit") << QList<int>{-top, -top, -top} << QList<int>{} << "rrw" << true
                                                  << qint64(-6442450800) << qint64(-4294967200) << "-42949672";
    // The score in whole points no longer fits 32 bits either.
    const QList<int> many(101, top);
    const QString allRight(101, u'r');
    QTest::newRow("a hundred and one at the limit, exam")
        << many << QList<int>{} << allRight << true << qint64(216895843600) << qint64(216895843600) << "2168958436";
    QTest::newRow("a hundred and one at the limit, practice")
        << many << QList<int>{} << allRight << false << qint64(216895843600) << qint64(216895843600) << "2168958436";
}

void TestRunRules::tallyOfBankScores()
{
    QFETCH(QList<int>, choices);
    QFETCH(QList<int>, caseParts);
    QFETCH(QString, answers);
    QFETCH(bool, exam);
    QFETCH(qint64, manFen);
    QFETCH(qint64, deFen);
    QFETCH(QString, score);

    BankSource source;
    source.courses = {{"C1", "会计基础", ""}};
    source.chapters = {{"Z1", "第一章", "C1", "1"}};
    for (int i = 0; i < choices.size(); ++i) {
        source.questions.push_back(MakeQuestion(QString::number(1000 + i), "Z1", ItemTypeDanXuan, choices[i]));
    }
    if (!caseParts.isEmpty()) {
        source.questions.push_back(MakeQuestion("2000", "Z1", ItemTypeAnLiFenXi, 0, QString()));
        for (int no = 1; no <= caseParts.size(); ++no) {
            SubQuestionRow sub;
            sub.questionId = "2000";
            sub.no = no;
            sub.subject = QStringLiteral("小题 %1").arg(no);
            sub.options = {"甲", "乙", "", "", "", ""};
            sub.answer = "A";
            sub.type = ItemTypeDanXuan;
            sub.score = caseParts[no - 1];
            source.subQuestions.push_back(sub);
        }
    }
    FixtureBank bank(source);
    RunRules::LoadByType(bank.db(), "Z1", 1000, 0, 0, 1000, false);
    QCOMPARE(ItemList.Count(), answers.size());
    for (int i = 0; i < ItemList.Count(); ++i) {
        const QChar given = answers[i];
        const QString answer = given == u'r' ? ItemList.Objects(i)->ItemAnswer : given == u'w' ? "B" : "";
        QVERIFY(RunRules::RecordChoiceAnswer(ItemList, i, answer));
    }

    const RunRules::RunTally tally = RunRules::TallyRun(ItemList);
    QCOMPARE(tally.ManFen, manFen);
    QCOMPARE(tally.DeFen, deFen);

    const QDateTime start(QDate(2024, 3, 15), QTime(9, 30, 0));
    Clock::SetNow(start.addSecs(60));
    if (exam) {
        RunRules::StoreRunHistory(bank.db(), tally, "20240315093000", true, start, TestTypeMoNiKaoShi, "会计基础",
                                  "试卷一");
    } else {
        RunRules::StorePracticeRun(bank.db(), tally, "20240315093000", true, start, "会计基础", "第一章");
    }
    bank.db().GetXueXiLog();
    QCOMPARE(XueXiLogList.Count(), 1);
    QCOMPARE(XueXiLogList.Objects(0)->T_score, score);
}

void TestRunRules::historyRow_data()
{
    QTest::addColumn<qint64>("elapsedSeconds");
    QTest::addColumn<int>("deFen");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("score");

    QTest::newRow("minutes") << qint64(25 * 60 + 41) << 1999 << "00:25:41"
                             << "19";
    QTest::newRow("nothing scored") << qint64(0) << 0 << "00:00:00"
                                    << "0";
    QTest::newRow("a day and an hour wraps") << qint64(25 * 3600) << 100 << "01:00:00"
                                             << "1";
    QTest::newRow("just under a day") << qint64(24 * 3600 - 1) << 99 << "23:59:59"
                                      << "0";
}

void TestRunRules::historyRow()
{
    QFETCH(qint64, elapsedSeconds);
    QFETCH(int, deFen);
    QFETCH(QString, time);
    QFETCH(QString, score);

    FixtureBank bank;
    const QDateTime start(QDate(2024, 3, 15), QTime(9, 30, 0));
    Clock::SetNow(start.addSecs(elapsedSeconds));

    RunRules::RunTally tally;
    tally.ZhengQueCnt = 3;
    tally.CuoWuCnt = 4;
    tally.YiLianXiCnt = 5;
    tally.WeiLianXiCnt = 2;
    tally.DeFen = deFen;
    // Stored twice under one run id: the second replaces the first.
    QCOMPARE(RunRules::StoreRunHistory(bank.db(), {}, "20240315093000", true, start, TestTypeZhangJieLianXi, "旧课程",
                                       "旧章节"),
             QStringLiteral("20240315093000"));
    RunRules::StoreRunHistory(bank.db(), tally, "20240315093000", false, start, TestTypeZhangJieLianXi, "会计基础",
                              "第一章 总论");

    bank.db().GetXueXiLog();
    QCOMPARE(XueXiLogList.Count(), 1);
    const TXueXiLog& row = *XueXiLogList.Objects(0);
    QCOMPARE(row.T_ID, QStringLiteral("20240315093000"));
    QCOMPARE(row.T_true, QStringLiteral("3"));
    QCOMPARE(row.T_false, QStringLiteral("4"));
    QCOMPARE(row.T_havdo, QStringLiteral("5"));
    QCOMPARE(row.T_notdo, QStringLiteral("2"));
    QCOMPARE(row.T_time, time);
    QCOMPARE(row.T_type, QStringLiteral("章节练习"));
    QCOMPARE(row.T_score, score);
    QCOMPARE(row.T_KeCheng, QStringLiteral("会计基础"));
    QCOMPARE(row.T_ZhangJie, QStringLiteral("第一章 总论"));
}

void TestRunRules::reviewRangeByQuestion_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<bool>("kept");
    QTest::addColumn<int>("begin");
    QTest::addColumn<int>("end");

    // Entries (id:sub-part): 1:1 | 1:1 (a second day's copy, side by side) | 4:2 4:3 4:5 (sub-parts A
    // and D absent) | 5:1 5:2 | 6:1
    QTest::newRow("every question") << 1 << 5 << true << 0 << 8;
    QTest::newRow("last beyond the end") << 1 << 2000 << true << 0 << 8;
    QTest::newRow("the two copies apart") << 2 << 2 << true << 1 << 2;
    QTest::newRow("the calculation question whole") << 3 << 3 << true << 2 << 5;
    QTest::newRow("case and last") << 4 << 5 << true << 5 << 8;
    QTest::newRow("first just past last: nothing") << 6 << 5 << true << 8 << 8;
    QTest::newRow("first beyond the questions kept") << 3 << 1 << false << 0 << 0;
}

void TestRunRules::reviewRangeByQuestion()
{
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(bool, kept);
    QFETCH(int, begin);
    QFETCH(int, end);

    TStringList<TItem> list;
    const std::pair<const char*, int> entries[] = {{"1", 1}, {"1", 1}, {"4", 2}, {"4", 3},
                                                   {"4", 5}, {"5", 1}, {"5", 2}, {"6", 1}};
    for (const auto& [id, part] : entries) {
        auto item = entry(id, "A", 100);
        item->kind45Index = part;
        list.Add(id, std::move(item));
    }
    QCOMPARE(RunRules::QuestionCount(list), 5);
    const std::optional<RunRules::EntryRange> range = RunRules::QuestionEntryRange(list, first, last);
    QCOMPARE(range.has_value(), kept);
    if (kept) {
        QCOMPARE(range->begin, begin);
        QCOMPARE(range->end, end);
    }
}

QTEST_MAIN(TestRunRules)
#include "tst_runrules.moc"
