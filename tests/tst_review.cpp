#include "store/Codes.h"
#include "store/DataModule.h"
#include "store/Globals.h"
#include "tests/support/FixtureBank.h"

#include <QtTest>

#include <algorithm>
#include <random>
#include <string_view>
#include <tuple>

// The wrong-question review over a generated log: the store reads only the
// questions of the range, and the result is exactly what loading the whole
// log in log order and keeping the range's questions gives, whichever way the
// store reads the log and also on a bank written before its log indexes. Left
// to itself, the store reads a range that is a small part of the log by the
// day index and one that is most of it in log order; its count agrees with
// the questions that the load numbers.
class TestReview : public QObject
{
    Q_OBJECT

private slots:
    void rangeOfTheLog_data();
    void rangeOfTheLog();
};

namespace {

// What a test compares of an entry.
struct Entry
{
    QString key; // the list's string for the entry
    QString id;
    int part = 0;
    int score = 0;
    QString detail;
    QString subject;
    QString optionA;
    QString answer;
    QString chapter;
    QString course;

    bool operator==(const Entry&) const = default;
};

char* toString(const Entry& e)
{
    return QTest::toString(QStringLiteral("%1:%2/%3 %4 [%5|%6|%7|%8] %9 %10")
                               .arg(e.key, e.id)
                               .arg(e.part)
                               .arg(e.score)
                               .arg(e.detail, e.subject, e.optionA, e.answer, e.chapter, e.course));
}

QList<Entry> loadedEntries()
{
    QList<Entry> result;
    for (int i = 0; i < ItemList.Count(); ++i) {
        const TItem& t = *ItemList.Objects(i);
        result.append({ItemList.Strings(i), t.ItemID, t.kind45Index, t.ItemScore, t.ItemDetail, t.EX_Subject, t.ItemA,
                       t.ItemAnswer, t.ZhangJieName, t.KeChengName});
    }
    return result;
}

const QStringList kDays = {"20240301", "20240302", "20240305", "20240309", "20240313", "20240314", "20240320"};
const QDate kFirstOrderedDay(2024, 3, 1);
constexpr int kOrderedDays = 40;

// A log with every kind of row: questions of each type logged on several
// days, some of them twice on a day and side by side, calculation questions
// without a present sub-part, case questions without sub-questions, a type
// that makes no entry and questions that were never in the bank. Its days
// were logged out of date order, or (inDateOrder) they are 40 days logged
// one after the other, as a candidate's log grows.
BankSource generatedBank(bool inDateOrder)
{
    std::mt19937 random(20241212);
    auto number = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };

    BankSource s;
    s.courses = {{"C1", "会计基础", ""}, {"C2", "财经法规", ""}};
    s.chapters = {{"Z1", "第一章", "C1", "1"}, {"P1", "试卷一", "C1", "2"}, {"Y1", "法规第一章", "C2", "1"}};
    const QStringList chapters = {"Z1", "P1", "Y1", "gone"};
    const QStringList types = {"1", "2", "3", "4", "4", "5", "5", "9"};
    QStringList ids;
    for (int n = 0; n < 40; ++n) {
        const QString id = QStringLiteral("q%1").arg(n);
        const QString type = types[n % types.size()];
        QuestionRow q = MakeQuestion(id, chapters[number(0, 3)], type, number(1, 10));
        q.detail = QStringLiteral("题目 %1").arg(n);
        if (type == "4") {
            // Absent parts are empty or "-"; every fifth has none present.
            for (int i = 0; i < 6; ++i) {
                const int pick = n % 5 == 0 ? number(0, 1) : number(0, 3);
                q.options[static_cast<size_t>(i)] = pick == 0   ? QString()
                                                    : pick == 1 ? QStringLiteral("-")
                                                                : QStringLiteral("%1-%2").arg(id).arg(i);
            }
        }
        if (type == "5") {
            const int subs = n % 3; // some have none
            for (int no = 1; no <= subs; ++no) {
                SubQuestionRow r;
                r.questionId = id;
                r.no = no * 2;
                r.subject = QStringLiteral("%1 小题 %2").arg(id).arg(no);
                r.options = {QStringLiteral("甲"), QStringLiteral("乙"), {}, {}, {}, {}};
                r.answer = QStringLiteral("A");
                r.type = QStringLiteral("1");
                r.score = no;
                s.subQuestions.push_back(r);
            }
        }
        s.questions.push_back(q);
        ids << id;
    }
    ids << "never1"
        << "never2";

    // Days in a shuffled order, several rows each, with repeats.
    QStringList days = kDays;
    std::shuffle(days.begin(), days.end(), random);
    if (inDateOrder) {
        days.clear();
        for (int d = 0; d < kOrderedDays; ++d) {
            days << kFirstOrderedDay.addDays(d).toString(QStringLiteral("yyyyMMdd"));
        }
    }
    for (const QString& day : days) {
        const int rows = inDateOrder ? number(4, 6) : number(4, 14);
        for (int r = 0; r < rows; ++r) {
            const QString id = ids[number(0, static_cast<int>(ids.size()) - 1)];
            s.wrongLog.push_back({day, id});
            if (number(0, 6) == 0) {
                s.wrongLog.push_back({day, id}); // twice on one day, side by side
            }
        }
    }
    return s;
}

// The entries a question gives, as the loaders build them.
QList<Entry> entriesOf(const BankSource& s, const QuestionRow& q)
{
    QString course;
    QString chapter;
    for (const ChapterRow& z : s.chapters) {
        if (z.id == q.chapterId) {
            chapter = z.name;
            for (const CourseRow& m : s.courses) {
                if (m.id == z.courseId) {
                    course = m.name;
                }
            }
        }
    }
    const Entry row{q.id, q.id, 1, q.score * 100, q.detail, {}, q.options[0], q.answer, chapter, course};
    QList<Entry> result;
    if (q.type == "1" || q.type == "2" || q.type == "3") {
        result << row;
    } else if (q.type == "4") {
        QList<int> present;
        for (int i = 0; i < 6; ++i) {
            if (!IsAbsentText(q.options[static_cast<size_t>(i)])) {
                present << i + 1;
            }
        }
        for (int part : present) {
            Entry e = row;
            e.part = part;
            e.score = q.score * 100 / static_cast<int>(present.size());
            result << e;
        }
    } else if (q.type == "5") {
        for (const SubQuestionRow& r : s.subQuestions) {
            if (r.questionId == q.id) {
                result << Entry{q.id,      q.id,         r.no,     r.score * 100, q.detail,
                                r.subject, r.options[0], r.answer, chapter,       course};
            }
        }
    }
    return result;
}

// The questions of the log since day, in log order, each logged row one
// question, leaving out the rows whose question is not in the bank or gives
// no entry: what the whole log loads.
QList<QList<Entry>> loggedQuestions(const BankSource& s, const QString& day, const QStringList& removed)
{
    QList<QList<Entry>> result;
    for (const WrongLogRow& log : s.wrongLog) {
        if (log.date < day || removed.contains(log.questionId)) {
            continue;
        }
        for (const QuestionRow& q : s.questions) {
            if (q.id == log.questionId) {
                const QList<Entry> entries = entriesOf(s, q);
                if (!entries.isEmpty()) {
                    result << entries;
                }
            }
        }
    }
    return result;
}

} // namespace

void TestReview::rangeOfTheLog_data()
{
    QTest::addColumn<bool>("inDateOrder");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("plan");
    // The way the store takes by itself to load and count the whole range
    // ("" where the test leaves it open).
    QTest::addColumn<QString>("way");

    // A date range of the log is found by the day index and sorted, or read
    // in log order from its start, or either as it costs less; a bank written
    // before the log's indexes is read without them.
    for (const char* plan : {"sorted", "log order", "by cost", "without the indexes"}) {
        for (const auto& [name, day] :
             {std::pair{"all", "00000000"}, std::pair{"month", "20240302"}, std::pair{"week", "20240313"},
              std::pair{"today", "20240320"}, std::pair{"after the last day", "20240321"}}) {
            QTest::addRow("%s, %s", name, plan)
                << false << QString::fromLatin1(day) << QString::fromLatin1(plan) << QString();
        }
        // The log in date order, where a range's share of the log decides
        // what reading it costs each way.
        const bool byCost = plan == std::string_view("by cost");
        for (const auto& [name, day, way] :
             {std::tuple{"all", "00000000", "log order"}, std::tuple{"half of it", "20240321", "log order"},
              std::tuple{"last three days", "20240407", "sorted"}, std::tuple{"today", "20240409", "sorted"},
              std::tuple{"after the last day", "20240410", "sorted"}}) {
            QTest::addRow("in date order, %s, %s", name, plan)
                << true << QString::fromLatin1(day) << QString::fromLatin1(plan)
                << (byCost ? QString::fromLatin1(way) : QString());
        }
    }
}

void TestReview::rangeOfTheLog()
{
    QFETCH(bool, inDateOrder);
    QFETCH(QString, day);
    QFETCH(QString, plan);
    QFETCH(QString, way);

    const BankSource s = generatedBank(inDateOrder);
    FixtureBank bank(s);
    // A question taken out of the bank after it was logged.
    const QStringList removed = {"q8"};
    bank.exec(QStringLiteral("delete from tabItem where I_ID = 'q8'"));
    if (plan == "sorted") {
        bank.db().SetLogRead(TDataModuleMain::LogRead::ByDayIndex);
    } else if (plan == "log order") {
        bank.db().SetLogRead(TDataModuleMain::LogRead::WholeLog);
    } else if (plan == "without the indexes") {
        bank.exec(QStringLiteral("drop index ixErrDay; drop index ixErrItemDay; drop index ixItemIdType"));
    }
    const auto wayTaken = [&] {
        return bank.db().LastLogRead() == TDataModuleMain::LogRead::ByDayIndex ? QStringLiteral("sorted")
                                                                               : QStringLiteral("log order");
    };

    const QList<QList<Entry>> questions = loggedQuestions(s, day, removed);
    const int n = static_cast<int>(questions.size());
    if (day == "00000000") {
        QVERIFY(n > 40); // the generated log is what the test is about
    }

    struct Range
    {
        int first;
        int last;
    };
    const QList<Range> ranges = {{1, 2000},  {1, 1},        {2, 3},        {3, 7}, {n, n}, {n, 2000}, {1, n - 1},
                                 {n + 1, n}, {n + 1, 2000}, {n + 2, 2000}, {6, 3}, {0, 2}, {1, 0}};
    for (const Range& r : ranges) {
        const QString what = QStringLiteral("questions %1 to %2 of %3").arg(r.first).arg(r.last).arg(n);
        ItemList.Add(QStringLiteral("earlier"), std::make_unique<TItem>());
        const qint32 kept = bank.db().GetCTItemList(day, r.first, r.last);
        QVERIFY2(kept == std::clamp(r.last, 0, n), qPrintable(what));
        QList<Entry> expected;
        for (int q = std::max(r.first, 1); q <= std::min(r.last, n); ++q) {
            expected << questions[q - 1];
        }
        QCOMPARE(loadedEntries(), expected);
        QVERIFY(!bank.db().ADOQueryM.Active());
        if (r.first == 1 && r.last == 2000 && !way.isEmpty()) {
            QCOMPARE(wayTaken(), way);
        }
    }

    // The whole log, and its count: one per logged row whose question is in
    // the bank and gives entries, of whichever type (both analysis types
    // share one counter), so that the count is the number of questions the
    // review numbers.
    bank.db().GetCTItemList(day);
    QList<Entry> all;
    for (const QList<Entry>& q : questions) {
        all << q;
    }
    QCOMPARE(loadedEntries(), all);

    qint32 byType[6] = {};
    for (const WrongLogRow& log : s.wrongLog) {
        if (log.date < day || removed.contains(log.questionId)) {
            continue;
        }
        for (const QuestionRow& q : s.questions) {
            if (q.id == log.questionId && q.type >= "1" && q.type <= "5" && !entriesOf(s, q).isEmpty()) {
                ++byType[q.type.toInt()];
            }
        }
    }
    qint32 zong = 0, dan = 0, duo = 0, pan = 0, fen = 0;
    bank.db().GetCTItemCnt(zong, dan, duo, pan, fen, day);
    QCOMPARE((QList<qint32>{dan, duo, pan, fen}),
             (QList<qint32>{byType[1], byType[2], byType[3], byType[4] + byType[5]}));
    QCOMPARE(zong, byType[1] + byType[2] + byType[3] + byType[4] + byType[5]);
    QCOMPARE(zong, n);
    if (!way.isEmpty()) {
        QCOMPARE(wayTaken(), way);
    }
}

QTEST_GUILESS_MAIN(TestReview)
#include "tst_review.moc"
