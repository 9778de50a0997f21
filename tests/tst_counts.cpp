#include "store/DataModule.h"
#include "store/Globals.h"
#include "tests/support/FixtureBank.h"

#include <QtTest>

#include <limits>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

// Question counts per type: only the types the source holds are written, the
// two analysis types share one counter, and the review counts add a total.
class TestCounts : public QObject
{
    Q_OBJECT

private slots:
    void chapterCounts_data();
    void chapterCounts();
    void essenceCountsAcrossCourses();
    void wrongLogCountsOneRowPerLoggedDay_data();
    void wrongLogCountsOneRowPerLoggedDay();
    void reviewCountsOnlyQuestionsWithEntries_data();
    void reviewCountsOnlyQuestionsWithEntries();
    void wrongLogRowIdsFarApart_data();
    void wrongLogRowIdsFarApart();
    void countsOfARepeatedQuestionStayInRange();
    void totalStaysInRange_data();
    void totalStaysInRange();
};

namespace {

// Untouched counters keep this value, so a test can tell them from a 0 written.
constexpr qint32 kUntouched = -7;

struct Counts
{
    qint32 zong = kUntouched;
    qint32 dan = kUntouched;
    qint32 duo = kUntouched;
    qint32 pan = kUntouched;
    qint32 fen = kUntouched;
};

void addQuestions(BankSource& s, const QString& prefix, const QString& chapter, const QString& type, int count,
                  bool fav = false)
{
    for (int i = 0; i < count; ++i) {
        QuestionRow q = MakeQuestion(QStringLiteral("%1-%2").arg(prefix).arg(i), chapter, type);
        q.fav = fav;
        s.questions.push_back(q);
    }
}

// A case question gives its entries through its sub-questions.
void addSubQuestion(BankSource& s, const QString& question)
{
    SubQuestionRow r;
    r.questionId = question;
    r.no = 1;
    r.subject = QStringLiteral("小题 %1").arg(question);
    r.options = {QStringLiteral("甲"), QStringLiteral("乙"), {}, {}, {}, {}};
    r.answer = QStringLiteral("A");
    r.type = QStringLiteral("1");
    r.score = 2;
    s.subQuestions.push_back(r);
}

// The part or sub-question number of each entry of the question in the loaded list, in list order.
QList<int> partsOf(const QString& question)
{
    QList<int> result;
    for (int i = 0; i < ItemList.Count(); ++i) {
        if (ItemList.Strings(i) == question) {
            result << ItemList.Objects(i)->kind45Index;
        }
    }
    return result;
}

// A bank of one course with one chapter, Z1, holding the questions given.
BankSource oneChapterBank(std::vector<QuestionRow> questions)
{
    BankSource s;
    s.courses = {{"C1", "会计基础", ""}};
    s.chapters = {{"Z1", "第一章", "C1", "1"}};
    s.questions = std::move(questions);
    return s;
}

BankSource chapterBank()
{
    BankSource s;
    s.courses = {{"C1", "会计基础", ""}};
    s.chapters = {{"Z1", "第一章", "C1", "1"}, {"Z2", "第二章", "C1", "1"}, {"Z3", "第三章", "C1", "1"},
                  {"P1", "试卷一", "C1", "2"}, {"Z4", "第四章", "C1", "1"}, {"Z5", "第五章", "C1", "1"}};
    addQuestions(s, "a", "Z2", "1", 12);
    addQuestions(s, "b", "Z2", "4", 3);
    addQuestions(s, "c", "Z3", "4", 2);
    addQuestions(s, "d", "Z3", "5", 3);
    addQuestions(s, "e", "Z3", "2", 1);
    addQuestions(s, "f", "P1", "1", 2);
    addQuestions(s, "g", "P1", "2", 3);
    addQuestions(s, "h", "P1", "3", 4);
    addQuestions(s, "i", "P1", "5", 1);
    addQuestions(s, "j", "Z4", "7", 2);
    addQuestions(s, "k", "Z5", "5", 4);
    return s;
}

} // namespace

void TestCounts::chapterCounts_data()
{
    QTest::addColumn<QString>("chapter");
    QTest::addColumn<qint32>("dan");
    QTest::addColumn<qint32>("duo");
    QTest::addColumn<qint32>("pan");
    QTest::addColumn<qint32>("fen");

    QTest::newRow("no questions") << "Z1" << kUntouched << kUntouched << kUntouched << kUntouched;
    QTest::newRow("single choice and calculation") << "Z2" << 12 << kUntouched << kUntouched << 3;
    QTest::newRow("both analysis types add up") << "Z3" << kUntouched << 1 << kUntouched << 5;
    QTest::newRow("exam paper") << "P1" << 2 << 3 << 4 << 1;
    QTest::newRow("unknown type code") << "Z4" << kUntouched << kUntouched << kUntouched << kUntouched;
    QTest::newRow("case questions only") << "Z5" << kUntouched << kUntouched << kUntouched << 4;
    QTest::newRow("unknown chapter") << "Z9" << kUntouched << kUntouched << kUntouched << kUntouched;
}

void TestCounts::chapterCounts()
{
    QFETCH(QString, chapter);
    QFETCH(qint32, dan);
    QFETCH(qint32, duo);
    QFETCH(qint32, pan);
    QFETCH(qint32, fen);
    FixtureBank bank(chapterBank());

    Counts c;
    // The course id plays no part: the chapter id alone selects the questions.
    bank.db().GetItemCnt(QStringLiteral("another course"), chapter, c.zong, c.dan, c.duo, c.pan, c.fen);

    QCOMPARE(c.dan, dan);
    QCOMPARE(c.duo, duo);
    QCOMPARE(c.pan, pan);
    QCOMPARE(c.fen, fen);
    QCOMPARE(c.zong, kUntouched); // the page adds its own total
}

void TestCounts::essenceCountsAcrossCourses()
{
    BankSource s;
    s.courses = {{"C1", "会计基础", ""}, {"C2", "财经法规", ""}};
    s.chapters = {{"Z1", "第一章", "C1", "1"}, {"Y1", "第一章", "C2", "1"}};
    addQuestions(s, "a", "Z1", "1", 3, true);
    addQuestions(s, "b", "Y1", "1", 2, true);
    addQuestions(s, "c", "Y1", "3", 2, true);
    addQuestions(s, "d", "Z1", "4", 1, true);
    addQuestions(s, "e", "Y1", "5", 2, true);
    addSubQuestion(s, QStringLiteral("e-0"));
    addSubQuestion(s, QStringLiteral("e-1"));
    addQuestions(s, "f", "Z1", "2", 4, false);
    FixtureBank bank(s);

    Counts c;
    c.duo = 0; // as the caller sets it: no essence question of type 2
    bank.db().GetJHItemCnt(c.zong, c.dan, c.duo, c.pan, c.fen);
    QCOMPARE(c.dan, 5);
    QCOMPARE(c.duo, 0);
    QCOMPARE(c.pan, 2);
    QCOMPARE(c.fen, 3);
    QCOMPARE(c.zong, 10);

    bank.exec(QStringLiteral("update tabItem set I_FAV = 0"));
    Counts none{0, 0, 0, 0, 0};
    bank.db().GetJHItemCnt(none.zong, none.dan, none.duo, none.pan, none.fen);
    QCOMPARE(none.zong, 0);
}

void TestCounts::wrongLogCountsOneRowPerLoggedDay_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<qint32>("dan");
    QTest::addColumn<qint32>("pan");
    QTest::addColumn<qint32>("fen");
    QTest::addColumn<qint32>("zong");

    // The log: q1 on three days, q3 on two, q4 and q5 (both analysis) once,
    // and a row of a question that no longer exists.
    QTest::newRow("all days") << "00000000" << 3 << 2 << 2 << 7;
    QTest::newRow("from the second day on") << "20240302" << 2 << 1 << 2 << 5;
    QTest::newRow("from the last day on") << "20240310" << 1 << 0 << 0 << 1;
    QTest::newRow("after every row") << "20240311" << 0 << 0 << 0 << 0;
}

void TestCounts::wrongLogCountsOneRowPerLoggedDay()
{
    QFETCH(QString, start);
    QFETCH(qint32, dan);
    QFETCH(qint32, pan);
    QFETCH(qint32, fen);
    QFETCH(qint32, zong);
    BankSource s = oneChapterBank({MakeQuestion("q1", "Z1", "1"), MakeQuestion("q3", "Z1", "3"),
                                   MakeQuestion("q4", "Z1", "4"), MakeQuestion("q5", "Z1", "5")});
    addSubQuestion(s, QStringLiteral("q5"));
    s.wrongLog = {{"20240301", "q1"}, {"20240301", "q3"},   {"20240302", "q1"}, {"20240302", "q3"},
                  {"20240305", "q4"}, {"20240305", "gone"}, {"20240306", "q5"}, {"20240310", "q1"}};
    FixtureBank bank(s);

    // The same counts whether the range is found by the day index or the
    // whole log is read through (as for a range that is most of the log), and
    // from a bank written before the indexes that serve them.
    for (const char* plan :
         {"by the day index", "over the whole log", "without ixItemIdType", "without ixErrItemDay"}) {
        if (plan == std::string_view("without ixItemIdType")) {
            bank.exec(QStringLiteral("drop index ixItemIdType"));
        } else if (plan == std::string_view("without ixErrItemDay")) {
            bank.exec(QStringLiteral("drop index ixErrItemDay"));
        }
        bank.db().SetLogRead(plan == std::string_view("by the day index") ? TDataModuleMain::LogRead::ByDayIndex
                                                                          : TDataModuleMain::LogRead::WholeLog);
        Counts c{0, 0, 0, 0, 0};
        bank.db().GetCTItemCnt(c.zong, c.dan, c.duo, c.pan, c.fen, start);
        QVERIFY2(c.dan == dan, plan);
        QCOMPARE(c.duo, 0);
        QVERIFY2(c.pan == pan, plan);
        QVERIFY2(c.fen == fen, plan);
        QVERIFY2(c.zong == zong, plan);
    }
}

void TestCounts::reviewCountsOnlyQuestionsWithEntries_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("parts"); // A to F of a calculation question
    // What the parts given as "-" or empty are set to in the bank afterwards, if anything.
    QTest::addColumn<QString>("storedParts");
    QTest::addColumn<int>("subQuestions");
    QTest::addColumn<bool>("counts");
    QTest::addColumn<QList<int>>("entryParts"); // the part or sub-question number of each entry of one load

    const QStringList absent = {"-", "", "-", "", "-", ""};
    const QStringList lastOnly = {"-", "", "-", "", "-", "600"};
    QTest::newRow("calculation with a part")
        << "4" << QStringList{"-", "", "1000", "", "", ""} << "" << 0 << true << QList<int>{3};
    QTest::newRow("calculation whose parts are all \"-\" or empty")
        << "4" << absent << "" << 0 << false << QList<int>{};
    QTest::newRow("calculation whose parts are stored empty") << "4" << absent << "''" << 0 << false << QList<int>{};
    QTest::newRow("calculation whose parts have no value") << "4" << absent << "null" << 0 << false << QList<int>{};
    QTest::newRow("calculation with a blank part")
        << "4" << QStringList{"-", " ", "", "", "", ""} << "" << 0 << true << QList<int>{2};
    // Every part before the one present is absent, so the check must look past them all.
    QTest::newRow("calculation whose only part is the last") << "4" << lastOnly << "" << 0 << true << QList<int>{6};
    QTest::newRow("calculation whose only part is the last, the others stored empty")
        << "4" << lastOnly << "''" << 0 << true << QList<int>{6};
    QTest::newRow("calculation whose only part is the last, the others without value")
        << "4" << lastOnly << "null" << 0 << true << QList<int>{6};
    QTest::newRow("case question with a sub-question") << "5" << QStringList() << "" << 1 << true << QList<int>{1};
    QTest::newRow("case question without sub-questions") << "5" << QStringList() << "" << 0 << false << QList<int>{};
}

void TestCounts::reviewCountsOnlyQuestionsWithEntries()
{
    QFETCH(QString, type);
    QFETCH(QStringList, parts);
    QFETCH(QString, storedParts);
    QFETCH(int, subQuestions);
    QFETCH(bool, counts);
    QFETCH(QList<int>, entryParts);

    // An analysis question beside a single-choice one, both essence and both
    // logged: the analysis question on two days, the other on one.
    QuestionRow q = MakeQuestion("q", "Z1", type, 10);
    for (int i = 0; i < parts.size(); ++i) {
        q.options[static_cast<size_t>(i)] = parts[i];
    }
    q.fav = true;
    QuestionRow single = MakeQuestion("s", "Z1", "1");
    single.fav = true;
    BankSource s = oneChapterBank({q, single});
    for (int i = 0; i < subQuestions; ++i) {
        addSubQuestion(s, QStringLiteral("q"));
    }
    s.wrongLog = {{"20240301", "q"}, {"20240302", "s"}, {"20240303", "q"}};
    FixtureBank bank(s);
    if (!storedParts.isEmpty()) {
        const QString letters = QStringLiteral("ABCDEF");
        QStringList assignments;
        for (int i = 0; i < parts.size(); ++i) {
            if (parts[i].isEmpty() || parts[i] == QLatin1String("-")) {
                assignments << QStringLiteral("I_%1 = %2").arg(letters[i], storedParts);
            }
        }
        bank.exec(QStringLiteral("update tabItem set %1 where I_ID = 'q'").arg(assignments.join(QStringLiteral(", "))));
    }

    // The essence count is the number of questions the essence review loads.
    Counts c{0, 0, 0, 0, 0};
    bank.db().GetJHItemCnt(c.zong, c.dan, c.duo, c.pan, c.fen);
    QCOMPARE(c.dan, 1);
    QCOMPARE(c.fen, counts ? 1 : 0);
    QCOMPARE(c.zong, counts ? 2 : 1);
    bank.db().GetJHItemList();
    QSet<QString> loaded;
    for (int i = 0; i < ItemList.Count(); ++i) {
        loaded.insert(ItemList.Strings(i));
    }
    QCOMPARE(loaded.size(), c.zong);
    QCOMPARE(partsOf(QStringLiteral("q")), entryParts);

    // The wrong-question count is the number of questions the review numbers,
    // whichever way the log is read.
    for (const auto read : {TDataModuleMain::LogRead::ByDayIndex, TDataModuleMain::LogRead::WholeLog}) {
        bank.db().SetLogRead(read);
        Counts w{0, 0, 0, 0, 0};
        bank.db().GetCTItemCnt(w.zong, w.dan, w.duo, w.pan, w.fen, QStringLiteral("20240301"));
        QCOMPARE(w.dan, 1);
        QCOMPARE(w.fen, counts ? 2 : 0);
        QCOMPARE(w.zong, counts ? 3 : 1);
        QCOMPARE(bank.db().GetCTItemList(QStringLiteral("20240301"), 1, 2000), w.zong);
        // Its entries once for each of the two days it was logged.
        QCOMPARE(partsOf(QStringLiteral("q")), entryParts + entryParts);
    }
}

void TestCounts::wrongLogRowIdsFarApart_data()
{
    QTest::addColumn<qint64>("firstRow");
    QTest::addColumn<qint64>("lastRow");

    QTest::newRow("the smallest row id and 1") << std::numeric_limits<qint64>::min() << qint64{1};
    QTest::newRow("the smallest and the largest row id")
        << std::numeric_limits<qint64>::min() << std::numeric_limits<qint64>::max();
    QTest::newRow("1 and the largest row id") << qint64{1} << std::numeric_limits<qint64>::max();
}

void TestCounts::wrongLogRowIdsFarApart()
{
    QFETCH(qint64, firstRow);
    QFETCH(qint64, lastRow);
    FixtureBank bank(oneChapterBank({MakeQuestion("q1", "Z1", "1"), MakeQuestion("q3", "Z1", "3")}));
    // A log of two rows whose row ids lie far apart.
    bank.exec(QStringLiteral("insert into tabErrItemHisLog (rowid, ERR_DATE, ERR_I_ID) values (%1, '20240301', "
                             "'q1'), (%2, '20240302', 'q3')")
                  .arg(firstRow)
                  .arg(lastRow));

    // The store samples the log by row id to choose its read: every probe
    // but the first lands on the later row, so even the range of the later
    // day alone is most of the log, read in log order.
    for (const auto& [day, dan, zong, loaded] :
         {std::tuple{"20240301", 1, 2, QStringList{"q1", "q3"}}, std::tuple{"20240302", 0, 1, QStringList{"q3"}}}) {
        const QString start = QString::fromLatin1(day);
        Counts c{0, 0, 0, 0, 0};
        bank.db().GetCTItemCnt(c.zong, c.dan, c.duo, c.pan, c.fen, start);
        QCOMPARE(c.dan, dan);
        QCOMPARE(c.pan, 1);
        QCOMPARE(c.zong, zong);
        QCOMPARE(bank.db().LastLogRead(), TDataModuleMain::LogRead::WholeLog);

        QCOMPARE(bank.db().GetCTItemList(start, 1, 2000), zong);
        QCOMPARE(bank.db().LastLogRead(), TDataModuleMain::LogRead::WholeLog);
        QStringList keys;
        for (int i = 0; i < ItemList.Count(); ++i) {
            keys << ItemList.Strings(i);
        }
        QCOMPARE(keys, loaded);
    }
}

void TestCounts::countsOfARepeatedQuestionStayInRange()
{
    BankSource s = oneChapterBank({MakeQuestion("q1", "Z1", "1"), MakeQuestion("q3", "Z1", "3")});
    s.wrongLog = {{"20240301", "q3"}};
    FixtureBank bank(s);
    // A bank whose question table has no key, holding q1 46,341 times, and
    // q1 logged 46,341 times: each copy counts each log row, 46,341 squared
    // in all, which is past the largest 32-bit count.
    constexpr int kCopies = 46341;
    bank.exec(QStringLiteral(
                  "create table keyless as select * from tabItem; drop table tabItem; "
                  "alter table keyless rename to tabItem; create index ixItemIdType on tabItem (I_ID, I_TYPE); "
                  "insert into tabItem with recursive n(k) as (select 1 union all select k + 1 from n where k < %1) "
                  "select i.* from tabItem i, n where i.I_ID = 'q1'; "
                  "insert into tabErrItemHisLog (ERR_DATE, ERR_I_ID) with recursive n(k) as (select 1 union all "
                  "select k + 1 from n where k < %2) select '20240302', 'q1' from n")
                  .arg(kCopies - 1)
                  .arg(kCopies));

    // The count stops at the largest a count can be, as does the total with
    // the true/false question beside it.
    for (const auto read : {TDataModuleMain::LogRead::ByDayIndex, TDataModuleMain::LogRead::WholeLog}) {
        bank.db().SetLogRead(read);
        Counts c{0, 0, 0, 0, 0};
        bank.db().GetCTItemCnt(c.zong, c.dan, c.duo, c.pan, c.fen, QStringLiteral("20240301"));
        QCOMPARE(c.dan, std::numeric_limits<qint32>::max());
        QCOMPARE(c.pan, 1);
        QCOMPARE(c.zong, std::numeric_limits<qint32>::max());
    }
}

void TestCounts::totalStaysInRange_data()
{
    QTest::addColumn<bool>("wrongLog");

    QTest::newRow("essence") << false;
    QTest::newRow("wrong questions") << true;
}

void TestCounts::totalStaysInRange()
{
    QFETCH(bool, wrongLog);
    QuestionRow q = MakeQuestion("q1", "Z1", "1");
    q.fav = true;
    BankSource s = oneChapterBank({q});
    s.wrongLog = {{"20240301", "q1"}};
    FixtureBank bank(s);

    // The types the source lacks keep what the caller gave them; the total
    // adds them all and stops at the largest count.
    constexpr qint32 top = std::numeric_limits<qint32>::max();
    Counts c{0, 0, top, top, top};
    if (wrongLog) {
        bank.db().GetCTItemCnt(c.zong, c.dan, c.duo, c.pan, c.fen, QStringLiteral("20240301"));
    } else {
        bank.db().GetJHItemCnt(c.zong, c.dan, c.duo, c.pan, c.fen);
    }
    QCOMPARE(c.dan, 1);
    QCOMPARE(c.zong, top);
}

QTEST_GUILESS_MAIN(TestCounts)
#include "tst_counts.moc"
