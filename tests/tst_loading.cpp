#include "store/Codes.h"
#include "store/DataModule.h"
#include "store/DbError.h"
#include "store/Globals.h"
#include "tests/support/FixtureBank.h"

#include <QtTest>

#include <memory>
#include <set>

// Question rows become entries of ItemList: chapter and paper loads in id
// order, the random draw over a course, and the two review loads with their
// course and chapter names; calculation and case questions split up.
class TestLoading : public QObject
{
    Q_OBJECT

private slots:
    void rowRecordIsDecodedAndStartsUnanswered();
    void chapterLoadTakesQuestionRowsInTextOrderOfId_data();
    void chapterLoadTakesQuestionRowsInTextOrderOfId();
    void aCountOfZeroOrLessRunsNoStatement_data();
    void aCountOfZeroOrLessRunsNoStatement();
    void readingStopsAfterTheLastRowTaken();
    void anUnusableScoreIsADamagedBank_data();
    void anUnusableScoreIsADamagedBank();
    void calculationQuestionsSplitIntoPresentParts_data();
    void calculationQuestionsSplitIntoPresentParts();
    void caseQuestionsSplitIntoSubQuestions_data();
    void caseQuestionsSplitIntoSubQuestions();
    void randomLoadDrawsFromTheWholeCourse();
    void essenceLoadCarriesCourseAndChapterNames();
    void wrongLoadGivesOneCopyPerLoggedDay();
    void reviewLoadsReplaceTheList();
    void reviewsTakeOneChapterRowPerQuestion();
    void randomDrawTakesRowsNotIds();
    void anyNonZeroEssenceFlagIsSet_data();
    void anyNonZeroEssenceFlagIsSet();
};

namespace {

QStringList ids()
{
    QStringList result;
    for (int i = 0; i < ItemList.Count(); ++i) {
        result << ItemList.Strings(i);
    }
    return result;
}

QList<int> parts()
{
    QList<int> result;
    for (int i = 0; i < ItemList.Count(); ++i) {
        result << ItemList.Objects(i)->kind45Index;
    }
    return result;
}

QList<int> scores()
{
    QList<int> result;
    for (int i = 0; i < ItemList.Count(); ++i) {
        result << ItemList.Objects(i)->ItemScore;
    }
    return result;
}

QuestionRow calculation(const QString& id, const QString& chapter, int score, std::array<QString, 6> parts)
{
    QuestionRow q = MakeQuestion(id, chapter, QStringLiteral("4"), score, QString());
    q.options = parts;
    return q;
}

SubQuestionRow subQuestion(const QString& question, int no, int score)
{
    SubQuestionRow r;
    r.questionId = question;
    r.no = no;
    r.subject = QStringLiteral("小题 %1").arg(no);
    r.options = {
        QStringLiteral("甲%1").arg(no), QStringLiteral("乙%1").arg(no), QString(), QString(), QString(), QString()};
    r.answer = QStringLiteral("A");
    r.desc = QStringLiteral("小题解析 %1").arg(no);
    r.type = QStringLiteral("1");
    r.score = score;
    return r;
}

// Two courses; C1 has a practice chapter and an exam paper, C2 one chapter.
BankSource courseBank()
{
    BankSource s;
    s.courses = {{"C1", "会计基础", ""}, {"C2", "财经法规", ""}};
    s.chapters = {{"Z1", "第一章", "C1", "1"}, {"P1", "试卷一", "C1", "2"}, {"Y1", "法规第一章", "C2", "1"}};
    return s;
}

} // namespace

void TestLoading::rowRecordIsDecodedAndStartsUnanswered()
{
    BankSource s = courseBank();
    QuestionRow q = MakeQuestion("q1", "Z1", "2", 3, "AC");
    q.detail = QStringLiteral("下列属于流动资产的有（　）。");
    q.options = {"货币资金", "固定资产", "应收账款", "-", "", ""};
    q.desc = QStringLiteral("固定资产属于非流动资产。");
    q.mark = true;
    q.fav = true;
    q.pic = QStringLiteral("q1.png");
    s.questions = {q};
    FixtureBank bank(s);

    bank.db().AddItem(QStringLiteral("Z1"), QStringLiteral("2"), 5, 0);

    QCOMPARE(ItemList.Count(), 1);
    const TItem* item = ItemList.Objects(0);
    QCOMPARE(ItemList.Strings(0), QStringLiteral("q1"));
    QCOMPARE(item->ZhangJieID, QStringLiteral("Z1"));
    QCOMPARE(item->ItemID, QStringLiteral("q1"));
    QCOMPARE(item->ItemType, QStringLiteral("2"));
    QCOMPARE(item->ItemDetail, q.detail);
    QCOMPARE(item->ItemA, QStringLiteral("货币资金"));
    QCOMPARE(item->ItemC, QStringLiteral("应收账款"));
    QCOMPARE(item->ItemD, QStringLiteral("-"));
    QCOMPARE(item->ItemAnswer, QStringLiteral("AC"));
    QCOMPARE(item->ItemDesc, q.desc);
    QVERIFY(item->ItemMark);
    QVERIFY(item->ItemFav);
    QCOMPARE(item->ItemScore, 300);
    QCOMPARE(item->ItemPic, QStringLiteral("q1.png"));
    QCOMPARE(item->UserAnswer, QString());
    QCOMPARE(item->UserScore, 0);
    QCOMPARE(item->ColorMark, ColorMarkWeiZuo);
    QCOMPARE(item->kind45Index, 1);
    QCOMPARE(item->EX_Subject, QString());
    QCOMPARE(item->KeChengID, QString());
    QCOMPARE(item->KeChengName, QString());
    QCOMPARE(item->ZhangJieName, QString());
}

void TestLoading::chapterLoadTakesQuestionRowsInTextOrderOfId_data()
{
    QTest::addColumn<QString>("chapter");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("text order") << "Z1"
                                << "1" << 10 << QStringList{"10", "2", "9"};
    QTest::newRow("count limits") << "Z1"
                                  << "1" << 2 << QStringList{"10", "2"};
    QTest::newRow("other type") << "Z1"
                                << "3" << 10 << QStringList{"11"};
    QTest::newRow("exam paper") << "P1"
                                << "1" << 10 << QStringList{"p1"};
    QTest::newRow("no such type") << "Z1"
                                  << "2" << 10 << QStringList{};
    QTest::newRow("unknown type code makes no entry") << "Z1"
                                                      << "7" << 10 << QStringList{};
    QTest::newRow("quote in the id") << "Z1' or '1'='1"
                                     << "1" << 10 << QStringList{};
}

void TestLoading::chapterLoadTakesQuestionRowsInTextOrderOfId()
{
    QFETCH(QString, chapter);
    QFETCH(QString, kind);
    QFETCH(int, count);
    QFETCH(QStringList, expected);
    BankSource s = courseBank();
    s.questions = {MakeQuestion("9", "Z1", "1"),  MakeQuestion("10", "Z1", "1"), MakeQuestion("2", "Z1", "1"),
                   MakeQuestion("11", "Z1", "3"), MakeQuestion("p1", "P1", "1"), MakeQuestion("y1", "Y1", "1"),
                   MakeQuestion("77", "Z1", "7")};
    FixtureBank bank(s);

    // Loads append to what the list holds.
    ItemList.Add(QStringLiteral("earlier"), std::make_unique<TItem>());
    bank.db().AddItem(chapter, kind, count, 0);

    QCOMPARE(ids(), QStringList{"earlier"} + expected);
    for (int i = 1; i < ItemList.Count(); ++i) {
        QCOMPARE(ItemList.Objects(i)->ZhangJieID, chapter);
    }
    QVERIFY(!bank.db().ADOQueryM.Active());
}

void TestLoading::aCountOfZeroOrLessRunsNoStatement_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("zero") << 0;
    QTest::newRow("negative") << -3;
}

void TestLoading::aCountOfZeroOrLessRunsNoStatement()
{
    QFETCH(int, count);
    BankSource s = courseBank();
    s.questions = {MakeQuestion("q1", "Z1", "1")};
    FixtureBank bank(s);
    ItemList.Add(QStringLiteral("earlier"), std::make_unique<TItem>());
    // Without the table any statement would raise.
    bank.exec(QStringLiteral("drop table tabItem"));

    bank.db().AddItem(QStringLiteral("Z1"), QStringLiteral("1"), count, 0);
    bank.db().AddItem(QStringLiteral("C1"), QStringLiteral("1"), count, 1);

    QCOMPARE(ids(), QStringList{"earlier"});
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, bank.db().AddItem(QStringLiteral("Z1"), QStringLiteral("1"), 1, 0));
}

void TestLoading::readingStopsAfterTheLastRowTaken()
{
    BankSource s = courseBank();
    s.questions = {MakeQuestion("a", "Z1", "1"), MakeQuestion("b", "Z1", "1"), MakeQuestion("c", "Z1", "1")};
    FixtureBank bank(s);
    // A row that cannot be read: only a load that goes past its count reaches it.
    bank.exec(QStringLiteral("update tabItem set I_SCORE = 'broken' where I_ID = 'c'"));

    bank.db().AddItem(QStringLiteral("Z1"), QStringLiteral("1"), 2, 0);
    QCOMPARE(ids(), (QStringList{"a", "b"}));

    QVERIFY_THROWS_EXCEPTION(EDatabaseError, bank.db().AddItem(QStringLiteral("Z1"), QStringLiteral("1"), 3, 0));
    // Entries made before the error stay.
    QCOMPARE(ids(), (QStringList{"a", "b", "a", "b"}));
}

void TestLoading::anUnusableScoreIsADamagedBank_data()
{
    QTest::addColumn<QString>("score");
    QTest::addColumn<QString>("detail"); // found in the error's detail
    QTest::newRow("not a number") << "'broken'"
                                  << "I_SCORE";
    QTest::newRow("beyond what the program holds") << "30000000"
                                                   << "30000000";
}

// The candidate reads in Chinese that the bank does not fit; the column and
// the value are kept for whoever must fix the bank.
void TestLoading::anUnusableScoreIsADamagedBank()
{
    QFETCH(QString, score);
    QFETCH(QString, detail);
    BankSource s = courseBank();
    s.questions = {MakeQuestion("q1", "Z1", "1")};
    FixtureBank bank(s);
    bank.exec(QStringLiteral("update tabItem set I_SCORE = %1 where I_ID = 'q1'").arg(score));
    try {
        bank.db().AddItem(QStringLiteral("Z1"), QStringLiteral("1"), 1, 0);
        QFAIL("loaded a score the program cannot hold");
    } catch (const EDatabaseError& e) {
        QCOMPARE(e.Text(), QStringLiteral("题库内容与本程序不符，无法完成此操作，请换用完好的题库。"));
        QVERIFY2(e.Detail().contains(detail), qPrintable(e.Detail()));
    }
}

void TestLoading::calculationQuestionsSplitIntoPresentParts_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("expectedIds");
    QTest::addColumn<QList<int>>("expectedParts");
    QTest::addColumn<QList<int>>("expectedScores");

    // In id order: q1 has A, B, C (10 points); q2 has B and a single blank
    // in D, while A and E are "-" and C and F are empty (5 points); q3 has all
    // six (6 points); q4 has no present part; q5 has A and C (3 points).
    QTest::newRow("count limits rows, not entries") << 2 << QStringList{"q1", "q1", "q1", "q2", "q2"}
                                                    << QList<int>{1, 2, 3, 2, 4} << QList<int>{333, 333, 333, 250, 250};
    QTest::newRow("a question without parts counts as a row")
        << 4 << QStringList{"q1", "q1", "q1", "q2", "q2", "q3", "q3", "q3", "q3", "q3", "q3"}
        << QList<int>{1, 2, 3, 2, 4, 1, 2, 3, 4, 5, 6}
        << QList<int>{333, 333, 333, 250, 250, 100, 100, 100, 100, 100, 100};
    QTest::newRow("past the question without parts")
        << 5 << QStringList{"q1", "q1", "q1", "q2", "q2", "q3", "q3", "q3", "q3", "q3", "q3", "q5", "q5"}
        << QList<int>{1, 2, 3, 2, 4, 1, 2, 3, 4, 5, 6, 1, 3}
        << QList<int>{333, 333, 333, 250, 250, 100, 100, 100, 100, 100, 100, 150, 150};
}

void TestLoading::calculationQuestionsSplitIntoPresentParts()
{
    QFETCH(int, count);
    QFETCH(QStringList, expectedIds);
    QFETCH(QList<int>, expectedParts);
    QFETCH(QList<int>, expectedScores);
    BankSource s = courseBank();
    s.questions = {calculation("q1", "Z1", 10, {"借：银行存款", "贷：实收资本", "1000", "", "", ""}),
                   calculation("q2", "Z1", 5, {"-", "500", "", " ", "-", ""}),
                   calculation("q3", "Z1", 6, {"1", "2", "3", "4", "5", "6"}),
                   calculation("q4", "Z1", 8, {"-", "", "-", "", "-", ""}),
                   calculation("q5", "Z1", 3, {"x", "", "y", "", "", "-"})};
    FixtureBank bank(s);
    // The writer stores an empty text as "-"; a bank may also hold it empty or without a value.
    bank.exec(QStringLiteral("update tabItem set I_C = '', I_F = null where I_ID in ('q2', 'q4')"));

    bank.db().AddItem(QStringLiteral("Z1"), QStringLiteral("4"), count, 0);

    QCOMPARE(ids(), expectedIds);
    QCOMPARE(parts(), expectedParts);
    QCOMPARE(scores(), expectedScores);
    // Every part carries the whole question: text, all six answers, initial state.
    const TItem* d = ItemList.Objects(4);
    QCOMPARE(d->ItemDetail, QStringLiteral("题目 q2"));
    QCOMPARE(d->ItemA, QStringLiteral("-"));
    QCOMPARE(d->ItemB, QStringLiteral("500"));
    QCOMPARE(d->ItemC, QString());
    QCOMPARE(d->ItemD, QStringLiteral(" "));
    QCOMPARE(d->ColorMark, ColorMarkWeiZuo);
    QCOMPARE(d->UserAnswer, QString());
    QCOMPARE(d->ZhangJieID, QStringLiteral("Z1"));
}

void TestLoading::caseQuestionsSplitIntoSubQuestions_data()
{
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<QList<int>>("expectedParts");

    QTest::newRow("stored out of order") << QList<int>{2, 1, 3} << QList<int>{1, 2, 3};
    QTest::newRow("numbering kept as stored") << QList<int>{2, 0} << QList<int>{0, 2};
    QTest::newRow("no sub-questions") << QList<int>{} << QList<int>{};
}

void TestLoading::caseQuestionsSplitIntoSubQuestions()
{
    QFETCH(QList<int>, numbers);
    QFETCH(QList<int>, expectedParts);
    BankSource s = courseBank();
    QuestionRow q = MakeQuestion("k1", "Z1", "5", 99);
    q.detail = QStringLiteral("甲公司2024年3月发生如下经济业务。");
    s.questions = {q, MakeQuestion("k2", "Z1", "5", 4)};
    for (int no : numbers) {
        s.subQuestions.push_back(subQuestion("k1", no, no + 1));
    }
    s.subQuestions.push_back(subQuestion("k2", 1, 4));
    FixtureBank bank(s);

    bank.db().AddItem(QStringLiteral("Z1"), QStringLiteral("5"), 1, 0);

    QCOMPARE(parts(), expectedParts);
    for (int i = 0; i < ItemList.Count(); ++i) {
        const TItem* e = ItemList.Objects(i);
        const int no = expectedParts[i];
        QCOMPARE(ItemList.Strings(i), QStringLiteral("k1"));
        QCOMPARE(e->ItemDetail, q.detail);
        QCOMPARE(e->EX_Subject, QStringLiteral("小题 %1").arg(no));
        QCOMPARE(e->ItemA, QStringLiteral("甲%1").arg(no));
        QCOMPARE(e->ItemB, QStringLiteral("乙%1").arg(no));
        QCOMPARE(e->ItemAnswer, QStringLiteral("A"));
        QCOMPARE(e->ItemDesc, QStringLiteral("小题解析 %1").arg(no));
        QCOMPARE(e->ItemScore, (no + 1) * ScoreScale);
        QCOMPARE(e->ColorMark, ColorMarkWeiZuo);
        QCOMPARE(e->ItemType, QStringLiteral("5"));
    }

    // The sub-question query left open by one load does not disturb the next.
    bank.db().AddItem(QStringLiteral("Z1"), QStringLiteral("5"), 2, 0);
    QCOMPARE(ItemList.Count(), 2 * expectedParts.size() + 1);
    QCOMPARE(ItemList.Strings(ItemList.Count() - 1), QStringLiteral("k2"));
}

void TestLoading::randomLoadDrawsFromTheWholeCourse()
{
    BankSource s = courseBank();
    s.questions = {MakeQuestion("z1", "Z1", "1"), MakeQuestion("z2", "Z1", "1"), MakeQuestion("p1", "P1", "1"),
                   MakeQuestion("p2", "P1", "1"), MakeQuestion("y1", "Y1", "1"), MakeQuestion("z3", "Z1", "2")};
    s.questions.push_back(calculation("z4", "Z1", 4, {"1", "2", "", "", "", ""}));
    s.questions.push_back(calculation("p4", "P1", 4, {"1", "2", "3", "", "", ""}));
    FixtureBank bank(s);
    const std::set<QString> candidates = {"z1", "z2", "p1", "p2"};

    std::set<QString> seen;
    for (int draw = 0; draw < 40; ++draw) {
        ItemList.Clear();
        bank.db().AddItem(QStringLiteral("C1"), QStringLiteral("1"), 3, 1);
        QCOMPARE(ItemList.Count(), 3);
        const QStringList drawnIds = ids();
        const std::set<QString> drawn(drawnIds.begin(), drawnIds.end());
        QCOMPARE(drawn.size(), size_t(3));
        for (const QString& id : drawn) {
            QVERIFY2(candidates.count(id), qPrintable(id));
            seen.insert(id);
        }
        // The entries of a draw belong to the course, not to a chapter.
        QCOMPARE(ItemList.Objects(0)->ZhangJieID, QStringLiteral("C1"));
    }
    // Practice chapters and exam papers alike.
    QCOMPARE(seen, candidates);

    // More asked than there are: all of them. The count limits rows, not entries.
    ItemList.Clear();
    bank.db().AddItem(QStringLiteral("C1"), QStringLiteral("1"), 20, 1);
    QCOMPARE(ItemList.Count(), 4);
    ItemList.Clear();
    bank.db().AddItem(QStringLiteral("C1"), QStringLiteral("4"), 2, 1);
    QCOMPARE(ItemList.Count(), 5);
}

void TestLoading::essenceLoadCarriesCourseAndChapterNames()
{
    BankSource s = courseBank();
    s.chapters.push_back({"X1", "无主章节", "C9", "1"}); // its course is missing
    auto fav = [](QuestionRow q) {
        q.fav = true;
        return q;
    };
    // Stored in this order on purpose: the load keeps the stored order.
    s.questions = {fav(MakeQuestion("b", "Y1", "1")),   fav(MakeQuestion("a", "Z1", "3")),
                   MakeQuestion("c", "Z1", "1"),        fav(calculation("d", "P1", 9, {"1", "", "3", "", "", ""})),
                   fav(MakeQuestion("e", "gone", "2")), fav(MakeQuestion("f", "X1", "1")),
                   fav(MakeQuestion("g", "Z1", "5"))};
    s.subQuestions = {subQuestion("g", 1, 2), subQuestion("g", 2, 3)};
    FixtureBank bank(s);

    bank.db().GetJHItemList();

    QCOMPARE(ids(), (QStringList{"b", "a", "d", "d", "e", "f", "g", "g"}));
    QCOMPARE(parts(), (QList<int>{1, 1, 1, 3, 1, 1, 1, 2}));
    struct Names
    {
        const char* chapterId;
        const char* courseId;
        const char* course;
        const char* chapter;
    };
    const Names expected[] = {{"Y1", "C2", "财经法规", "法规第一章"},
                              {"Z1", "C1", "会计基础", "第一章"},
                              {"P1", "C1", "会计基础", "试卷一"},
                              {"P1", "C1", "会计基础", "试卷一"},
                              {"gone", "", "", ""},
                              {"X1", "", "", ""},
                              {"Z1", "C1", "会计基础", "第一章"},
                              {"Z1", "C1", "会计基础", "第一章"}};
    for (int i = 0; i < ItemList.Count(); ++i) {
        const TItem* e = ItemList.Objects(i);
        QCOMPARE(e->ZhangJieID, QString::fromUtf8(expected[i].chapterId));
        QCOMPARE(e->KeChengID, QString::fromUtf8(expected[i].courseId));
        QCOMPARE(e->KeChengName, QString::fromUtf8(expected[i].course));
        QCOMPARE(e->ZhangJieName, QString::fromUtf8(expected[i].chapter));
        QVERIFY(e->ItemFav);
        QCOMPARE(e->ColorMark, ColorMarkWeiZuo);
    }
    QCOMPARE(ItemList.Objects(2)->ItemScore, 450);
    QCOMPARE(ItemList.Objects(7)->ItemScore, 300);
    QVERIFY(!bank.db().ADOQueryM.Active());
}

void TestLoading::wrongLoadGivesOneCopyPerLoggedDay()
{
    BankSource s = courseBank();
    s.questions = {MakeQuestion("q1", "Z1", "1"), MakeQuestion("q2", "Y1", "2"), MakeQuestion("k", "P1", "5")};
    s.subQuestions = {subQuestion("k", 1, 2), subQuestion("k", 2, 2)};
    s.wrongLog = {{"20240301", "q1"}, {"20240305", "q1"}, {"20240305", "q2"}, {"20240306", "gone"},
                  {"20240302", "k"},  {"20240307", "q1"}, {"20240228", "q2"}, {"20240308", "k"}};
    FixtureBank bank(s);

    bank.db().GetCTItemList(QStringLiteral("20240301"));

    QCOMPARE(ids(), (QStringList{"q1", "q1", "q2", "k", "k", "q1", "k", "k"}));
    QCOMPARE(parts(), (QList<int>{1, 1, 1, 1, 2, 1, 1, 2}));
    QCOMPARE(ItemList.Objects(2)->KeChengName, QStringLiteral("财经法规"));
    QCOMPARE(ItemList.Objects(3)->ZhangJieName, QStringLiteral("试卷一"));
    QCOMPARE(ItemList.Objects(5)->ZhangJieID, QStringLiteral("Z1"));
    // The copies are separate records.
    QVERIFY(ItemList.Objects(0) != ItemList.Objects(1));

    bank.db().GetCTItemList(QStringLiteral("20240308"));
    QCOMPARE(ids(), (QStringList{"k", "k"}));
}

void TestLoading::reviewLoadsReplaceTheList()
{
    BankSource s = courseBank();
    s.questions = {MakeQuestion("q1", "Z1", "1")};
    FixtureBank bank(s);

    ItemList.Add(QStringLiteral("earlier"), std::make_unique<TItem>());
    bank.db().GetJHItemList();
    QCOMPARE(ItemList.Count(), 0);

    ItemList.Add(QStringLiteral("earlier"), std::make_unique<TItem>());
    bank.db().GetCTItemList(QStringLiteral("20240101"));
    QCOMPARE(ItemList.Count(), 0);
}

namespace {

// Banks in the original format have no keys: the same id may stand in
// several rows. Rebuilds table without its keys, keeping its rows.
void dropKeys(FixtureBank& bank, const QString& table)
{
    bank.exec(QStringLiteral("create table keyless as select * from %1; drop table %1; "
                             "alter table keyless rename to %1")
                  .arg(table));
}

} // namespace

void TestLoading::reviewsTakeOneChapterRowPerQuestion()
{
    BankSource s = courseBank();
    QuestionRow q1 = MakeQuestion("q1", "Z1", "1");
    q1.fav = true;
    QuestionRow k = MakeQuestion("k", "Z1", "5");
    k.fav = true;
    s.questions = {q1, k};
    s.subQuestions = {subQuestion("k", 1, 2), subQuestion("k", 2, 2)};
    s.wrongLog = {{"20240301", "q1"}, {"20240302", "k"}};
    FixtureBank bank(s);
    dropKeys(bank, QStringLiteral("tabZhangJie"));
    dropKeys(bank, QStringLiteral("tabMoudle"));
    bank.exec(QStringLiteral("insert into tabZhangJie values('Z1', '第一章（重）', 'C1', '1'); "
                             "insert into tabMoudle values('C1', '会计基础（重）', '')"));

    bank.db().GetJHItemList();
    QCOMPARE(ids(), (QStringList{"q1", "k", "k"}));
    QCOMPARE(ItemList.Objects(0)->ZhangJieName, QStringLiteral("第一章"));
    QCOMPARE(ItemList.Objects(2)->KeChengName, QStringLiteral("会计基础"));

    bank.db().GetCTItemList(QStringLiteral("20240101"));
    QCOMPARE(ids(), (QStringList{"q1", "k", "k"}));
    QCOMPARE(ItemList.Objects(1)->ZhangJieName, QStringLiteral("第一章"));
    QCOMPARE(ItemList.Objects(1)->KeChengName, QStringLiteral("会计基础"));
}

void TestLoading::randomDrawTakesRowsNotIds()
{
    BankSource s = courseBank();
    s.questions = {MakeQuestion("z1", "Z1", "1"), MakeQuestion("z2", "Z1", "1"), MakeQuestion("p1", "P1", "1")};
    FixtureBank bank(s);
    // The id z1 again, in the other course and as a multiple-choice question,
    // and the chapter Z1 twice.
    dropKeys(bank, QStringLiteral("tabItem"));
    dropKeys(bank, QStringLiteral("tabZhangJie"));
    bank.exec(QStringLiteral("insert into tabItem(I_ID, Z_ID, I_TYPE, I_SCORE, I_FAV, I_MARK) "
                             "values('z1', 'Y1', '1', 1, 0, 0), ('z1', 'Z1', '2', 1, 0, 0); "
                             "insert into tabZhangJie values('Z1', '第一章', 'C1', '1')"));

    for (int draw = 0; draw < 20; ++draw) {
        ItemList.Clear();
        bank.db().AddItem(QStringLiteral("C1"), QStringLiteral("1"), 3, 1);
        QStringList drawn = ids();
        drawn.sort();
        QCOMPARE(drawn, (QStringList{"p1", "z1", "z2"}));
        for (int i = 0; i < ItemList.Count(); ++i) {
            // The rows drawn are read, not whatever else carries their ids.
            QCOMPARE(ItemList.Objects(i)->ItemType, QStringLiteral("1"));
            QCOMPARE(ItemList.Objects(i)->ItemDetail, QStringLiteral("题目 %1").arg(ItemList.Strings(i)));
        }
    }
}

void TestLoading::anyNonZeroEssenceFlagIsSet_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("set");
    QTest::newRow("-1, as the original format stores true") << "-1" << true;
    QTest::newRow("1") << "1" << true;
    QTest::newRow("2") << "2" << true;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("no value") << "null" << false;
}

void TestLoading::anyNonZeroEssenceFlagIsSet()
{
    QFETCH(QString, stored);
    QFETCH(bool, set);
    BankSource s = courseBank();
    s.questions = {MakeQuestion("q1", "Z1", "1"), MakeQuestion("q2", "Z1", "1")};
    FixtureBank bank(s);
    dropKeys(bank, QStringLiteral("tabItem")); // "not null" goes with the keys
    bank.exec(QStringLiteral("update tabItem set I_FAV = %1 where I_ID = 'q1'").arg(stored));

    // As a run shows it, in the essence review and in its count alike.
    bank.db().AddItem(QStringLiteral("Z1"), QStringLiteral("1"), 10, 0);
    QCOMPARE(ItemList.Objects(0)->ItemFav, set);
    bank.db().GetJHItemList();
    QCOMPARE(ids(), set ? QStringList{"q1"} : QStringList());
    qint32 zong = 0, dan = 0, duo = 0, pan = 0, fen = 0;
    bank.db().GetJHItemCnt(zong, dan, duo, pan, fen);
    QCOMPARE(dan, set ? 1 : 0);
    QCOMPARE(zong, set ? 1 : 0);
}

QTEST_GUILESS_MAIN(TestLoading)
#include "tst_loading.moc"
