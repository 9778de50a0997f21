#include "platform/Clock.h"
#include "store/DataModule.h"
#include "store/DbError.h"
#include "store/Globals.h"
#include "tests/support/FixtureBank.h"

#include <QtTest>

#include <memory>
#include <vector>

// What a practice run writes back: the essence flag of each question and
// today's row of the wrong-answer log for each wrongly answered question.
class TestWriteBack : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void essenceFlagsAreWrittenPerQuestion();
    void essenceFlagOfDisagreeingEntriesIsTheLastOne();
    void essenceWriteThatFailsChangesNothing();
    void anotherCopysFlagsAreNotUndone();
    void aRunEndedAgainWritesItsLaterChanges_data();
    void aRunEndedAgainWritesItsLaterChanges();
    void wronglyAnsweredEntriesAreLogged_data();
    void wronglyAnsweredEntriesAreLogged();
    void todaysRowsAreReplacedByOne();
    void logWriteThatFailsChangesNothing();
    void practiceRunIsSavedWholeOrNotAtAll_data();
    void practiceRunIsSavedWholeOrNotAtAll();
    void twoCopiesSavingRunsOfOneSecondKeepBoth();
};

namespace {

const QString kToday = QStringLiteral("20240315");

BankSource bankOf(std::initializer_list<QuestionRow> questions, std::vector<WrongLogRow> log = {})
{
    BankSource s;
    s.courses = {{"C1", "会计基础", ""}};
    s.chapters = {{"Z1", "第一章", "C1", "1"}};
    s.questions = questions;
    s.wrongLog = std::move(log);
    return s;
}

TItem* addEntry(const QString& id, bool fav = false, const QString& answer = QString(), int score = 0)
{
    auto item = std::make_unique<TItem>();
    item->ItemID = id;
    item->ItemFav = fav;
    item->UserAnswer = answer;
    item->UserScore = score;
    TItem* raw = item.get();
    ItemList.Add(id, std::move(item));
    return raw;
}

QuestionRow favQuestion(const QString& id, bool fav)
{
    QuestionRow q = MakeQuestion(id, QStringLiteral("Z1"), QStringLiteral("1"));
    q.fav = fav;
    return q;
}

QStringList flags(FixtureBank& bank)
{
    return bank.column(QStringLiteral("select I_ID || '=' || I_FAV as c0 from tabItem order by I_ID"));
}

QStringList logRows(FixtureBank& bank)
{
    return bank.column(
        QStringLiteral("select ERR_DATE || ' ' || ERR_I_ID as c0 from tabErrItemHisLog order by ERR_DATE, ERR_I_ID"));
}

void setToday()
{
    Clock::SetNow(QDateTime(QDate(2024, 3, 15), QTime(23, 59, 30)));
}

} // namespace

void TestWriteBack::cleanup()
{
    Clock::SetNow(QDateTime());
}

void TestWriteBack::essenceFlagsAreWrittenPerQuestion()
{
    FixtureBank bank(
        bankOf({favQuestion("a", false), favQuestion("b", true), favQuestion("c", true), favQuestion("d", false)}));
    bank.db().AddItem(QStringLiteral("Z1"), QStringLiteral("1"), 3, 0);
    ItemList.Objects(0)->ItemFav = true;  // a switched on
    ItemList.Objects(1)->ItemFav = false; // b switched off
    // c switched off and on again: it ends as it was loaded.

    bank.db().UpdateFav();
    QCOMPARE(flags(bank), (QStringList{"a=1", "b=0", "c=1", "d=0"}));

    // An empty run writes nothing.
    ItemList.Clear();
    bank.db().UpdateFav();
    QCOMPARE(flags(bank), (QStringList{"a=1", "b=0", "c=1", "d=0"}));
}

void TestWriteBack::essenceFlagOfDisagreeingEntriesIsTheLastOne()
{
    QuestionRow calc = MakeQuestion("k", "Z1", "4", 6);
    calc.options = {"1", "2", "3", "", "", ""};
    FixtureBank bank(bankOf({calc, favQuestion("q", true)}));
    bank.db().AddItem(QStringLiteral("Z1"), QStringLiteral("4"), 1, 0);
    QCOMPARE(ItemList.Count(), 3);
    ItemList.Objects(1)->ItemFav = true; // only the middle part
    addEntry("q", false);
    addEntry("q", true);
    addEntry("q", false);

    bank.db().UpdateFav();
    QCOMPARE(flags(bank), (QStringList{"k=0", "q=0"}));

    ItemList.Objects(2)->ItemFav = true; // now the last part of k
    bank.db().UpdateFav();
    QCOMPARE(flags(bank), (QStringList{"k=1", "q=0"}));
}

void TestWriteBack::essenceWriteThatFailsChangesNothing()
{
    FixtureBank bank(bankOf({favQuestion("a", false), favQuestion("b", false), favQuestion("c", false)}));
    bank.exec(QStringLiteral("create trigger breakFav before update on tabItem when new.I_ID = 'c' "
                             "begin select raise(abort, 'disk full'); end"));
    addEntry("a", true);
    addEntry("b", true);
    addEntry("c", true);

    QVERIFY_THROWS_EXCEPTION(EDatabaseError, bank.db().UpdateFav());
    QCOMPARE(flags(bank), (QStringList{"a=0", "b=0", "c=0"}));

    // The connection is usable afterwards, with no transaction left open.
    bank.exec(QStringLiteral("drop trigger breakFav"));
    bank.db().UpdateFav();
    QCOMPARE(flags(bank), (QStringList{"a=1", "b=1", "c=1"}));
}

namespace {

// The entries of a run as copies of their own, and back: ItemList is one per
// program, so two copies on one bank take turns with it.
std::vector<std::unique_ptr<TItem>> takeEntries()
{
    std::vector<std::unique_ptr<TItem>> entries;
    for (int i = 0; i < ItemList.Count(); ++i) {
        auto copy = std::make_unique<TItem>();
        copy->AssginData(*ItemList.Objects(i));
        entries.push_back(std::move(copy));
    }
    ItemList.Clear();
    return entries;
}

void putBack(std::vector<std::unique_ptr<TItem>>& entries)
{
    ItemList.Clear();
    for (auto& entry : entries) {
        const QString key = entry->ItemID;
        ItemList.Add(key, std::move(entry));
    }
    entries.clear();
}

void saveRun(TDataModuleMain& db)
{
    db.SavePracticeRun("20240315100000", "0", "0", "0", "3", "00:05:00", "章节练习", "会计基础", "第一章", 0,
                       TDataModuleMain::RunRow::Replace);
}

} // namespace

// Two copies of the program on one bank, each with the same chapter loaded:
// the copy that ends last writes only what it changed itself.
void TestWriteBack::anotherCopysFlagsAreNotUndone()
{
    FixtureBank bank(bankOf({favQuestion("a", false), favQuestion("b", true), favQuestion("c", false)}));
    TDataModuleMain& first = bank.db();
    TDataModuleMain second; // the same bank, a connection of its own
    setToday();

    first.AddItem(QStringLiteral("Z1"), QStringLiteral("1"), 3, 0);
    QCOMPARE(ItemList.Count(), 3);
    ItemList.Objects(2)->ItemFav = true; // c
    auto firstRun = takeEntries();

    second.AddItem(QStringLiteral("Z1"), QStringLiteral("1"), 3, 0);
    ItemList.Objects(0)->ItemFav = true;  // a
    ItemList.Objects(1)->ItemFav = false; // b
    saveRun(second);
    QCOMPARE(flags(bank), (QStringList{"a=1", "b=0", "c=0"}));

    putBack(firstRun);
    saveRun(first);
    QCOMPARE(flags(bank), (QStringList{"a=1", "b=0", "c=1"}));
}

void TestWriteBack::aRunEndedAgainWritesItsLaterChanges_data()
{
    QTest::addColumn<bool>("wholeRun"); // SavePracticeRun, else UpdateFav alone
    QTest::newRow("essence flags alone") << false;
    QTest::newRow("whole run") << true;
}

// A review command re-opens the window over the same entries: a flag set
// and stored at the first end, then cleared, is stored cleared at the next.
void TestWriteBack::aRunEndedAgainWritesItsLaterChanges()
{
    QFETCH(bool, wholeRun);
    FixtureBank bank(bankOf({favQuestion("a", false), favQuestion("b", false)}));
    setToday();
    bank.db().AddItem(QStringLiteral("Z1"), QStringLiteral("1"), 2, 0);
    const auto end = [&] {
        if (wholeRun) {
            saveRun(bank.db());
        } else {
            bank.db().UpdateFav();
        }
    };

    ItemList.Objects(0)->ItemFav = true;
    end();
    QCOMPARE(flags(bank), (QStringList{"a=1", "b=0"}));

    ItemList.Objects(0)->ItemFav = false;
    end();
    QCOMPARE(flags(bank), (QStringList{"a=0", "b=0"}));
}

void TestWriteBack::wronglyAnsweredEntriesAreLogged_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("score");
    QTest::addColumn<bool>("logged");

    QTest::newRow("unanswered") << "" << 0 << false;
    QTest::newRow("wrong") << "B" << 0 << true;
    QTest::newRow("right") << "A" << 100 << false;
    QTest::newRow("one hundredth") << "A" << 1 << false;
    QTest::newRow("negative score") << "A" << -50 << true;
    QTest::newRow("a blank is an answer") << " " << 0 << true;
}

void TestWriteBack::wronglyAnsweredEntriesAreLogged()
{
    QFETCH(QString, answer);
    QFETCH(int, score);
    QFETCH(bool, logged);
    FixtureBank bank(bankOf({favQuestion("q", false)}, {{"20240101", "q"}}));
    setToday();
    addEntry("q", false, answer, score);

    bank.db().LogErrItem();

    QStringList expected{"20240101 q"};
    if (logged) {
        expected << kToday + QStringLiteral(" q");
    }
    QCOMPARE(logRows(bank), expected);
}

void TestWriteBack::todaysRowsAreReplacedByOne()
{
    // a: logged twice today already and wrong again; b: two copies from a
    // review, both wrong; c: logged today, answered right now; d: wrong only
    // in its second part.
    FixtureBank bank(
        bankOf({favQuestion("a", false), favQuestion("b", false), favQuestion("c", false), favQuestion("d", false)},
               {{kToday, "a"}, {kToday, "a"}, {"20240310", "a"}, {"20240301", "b"}, {"20240305", "b"}, {kToday, "c"}}));
    setToday();
    addEntry("a", false, "C", 0);
    addEntry("b", false, "D", 0);
    addEntry("c", false, "A", 100);
    addEntry("b", false, "AB", 0);
    addEntry("d", false, "100", 200);
    addEntry("d", false, "99", 0);
    addEntry("d", false, "", 0);

    const QStringList expected{"20240301 b",  "20240305 b",  "20240310 a", kToday + " a",
                               kToday + " b", kToday + " c", kToday + " d"};
    bank.db().LogErrItem();
    QCOMPARE(logRows(bank), expected);
    // The same run ended again on the same day.
    bank.db().LogErrItem();
    QCOMPARE(logRows(bank), expected);

    // The next day is a day of its own.
    Clock::SetNow(QDateTime(QDate(2024, 3, 16), QTime(0, 0, 5)));
    ItemList.Clear();
    addEntry("c", false, "B", 0);
    bank.db().LogErrItem();
    QCOMPARE(logRows(bank), expected + QStringList{"20240316 c"});
}

void TestWriteBack::logWriteThatFailsChangesNothing()
{
    FixtureBank bank(bankOf({favQuestion("a", false), favQuestion("b", false)}, {{kToday, "a"}, {kToday, "b"}}));
    bank.exec(QStringLiteral("create trigger breakLog before insert on tabErrItemHisLog when new.ERR_I_ID = 'b' "
                             "begin select raise(abort, 'disk full'); end"));
    setToday();
    addEntry("a", false, "B", 0);
    addEntry("b", false, "B", 0);

    // The delete pass has removed both rows of today when the second insert fails.
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, bank.db().LogErrItem());
    QCOMPARE(logRows(bank), (QStringList{kToday + " a", kToday + " b"}));
}

void TestWriteBack::practiceRunIsSavedWholeOrNotAtAll_data()
{
    QTest::addColumn<QString>("failing"); // the table whose write fails; empty: none
    QTest::newRow("all written") << "";
    QTest::newRow("history row fails") << "tabTestHis";
    QTest::newRow("essence flag fails") << "tabItem";
    QTest::newRow("log fails") << "tabErrItemHisLog";
}

void TestWriteBack::practiceRunIsSavedWholeOrNotAtAll()
{
    QFETCH(QString, failing);
    BankSource s = bankOf({favQuestion("a", false), favQuestion("b", false)}, {{"20240101", "b"}});
    s.history = {{"20240315100000", "0", "0", "0", "2", "00:00:10", "章节练习", 0, "会计基础", "第一章"}};
    FixtureBank bank(s);
    if (!failing.isEmpty()) {
        const QString event = failing == QLatin1String("tabItem") ? QStringLiteral("update") : QStringLiteral("insert");
        bank.exec(QStringLiteral("create trigger breakIt before %1 on %2 begin select raise(abort, 'disk full'); end")
                      .arg(event, failing));
    }
    setToday();
    addEntry("a", true, "B", 0);
    addEntry("b", false, "A", 100);
    const QStringList flagsBefore = flags(bank);
    const QStringList logBefore = logRows(bank);
    auto history = [&] {
        return bank.column(QStringLiteral("select TEST_ID || ' ' || TEST_TRUE || ' ' || TEST_SCORE as c0 "
                                          "from tabTestHis"));
    };

    auto save = [&] {
        bank.db().SavePracticeRun("20240315100000", "1", "1", "2", "0", "00:05:00", "章节练习", "会计基础", "第一章", 1,
                                  TDataModuleMain::RunRow::Replace);
    };
    if (failing.isEmpty()) {
        save();
        QCOMPARE(history(), QStringList{"20240315100000 1 1"});
        QCOMPARE(flags(bank), (QStringList{"a=1", "b=0"}));
        QCOMPARE(logRows(bank), (QStringList{"20240101 b", kToday + " a"}));
    } else {
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, save());
        // The earlier row of the run, the flags and the log are as they were.
        QCOMPARE(history(), QStringList{"20240315100000 0 0"});
        QCOMPARE(flags(bank), flagsBefore);
        QCOMPARE(logRows(bank), logBefore);
        // No transaction is left open: the operations still work alone.
        bank.exec(QStringLiteral("drop trigger breakIt"));
        bank.db().UpdateFav();
        QCOMPARE(flags(bank), (QStringList{"a=1", "b=0"}));
    }
}

// Two copies of the program on one bank end practice runs started in the same
// second: each run keeps its history row beside its wrong-answer log, and a
// review of the first replaces its own row only.
void TestWriteBack::twoCopiesSavingRunsOfOneSecondKeepBoth()
{
    FixtureBank bank(bankOf({favQuestion("a", false), favQuestion("b", false)}));
    TDataModuleMain& first = bank.db();
    TDataModuleMain second; // the same bank, a connection of its own
    setToday();
    const QString runId = QStringLiteral("20240315100000");
    const auto save = [&](TDataModuleMain& db, const QString& id, const QString& zhangJie,
                          TDataModuleMain::RunRow row) {
        return db.SavePracticeRun(id, "0", "1", "1", "0", "00:05:00", "章节练习", "会计基础", zhangJie, 0, row);
    };

    addEntry("a", false, "B", 0);
    const QString firstId = save(first, runId, "甲", TDataModuleMain::RunRow::Claim);
    auto firstRun = takeEntries();
    addEntry("b", false, "C", 0);
    const QString secondId = save(second, runId, "乙", TDataModuleMain::RunRow::Claim);
    QCOMPARE(firstId, runId);
    QCOMPARE(secondId, QStringLiteral("20240315100001"));

    putBack(firstRun);
    save(first, firstId, "甲 复查", TDataModuleMain::RunRow::Replace);
    QCOMPARE(
        bank.column(QStringLiteral("select TEST_ID || ' ' || TEST_ZhangJie as c0 from tabTestHis order by TEST_ID")),
        (QStringList{"20240315100000 甲 复查", "20240315100001 乙"}));
    QCOMPARE(logRows(bank), (QStringList{kToday + " a", kToday + " b"}));
}

QTEST_GUILESS_MAIN(TestWriteBack)
#include "tst_writeback.moc"
