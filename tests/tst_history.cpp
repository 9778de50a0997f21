#include "store/DataModule.h"
#include "store/DbError.h"
#include "store/Globals.h"
#include "tests/support/FixtureBank.h"

#include <QtTest>

// The study history: one row per run id, read back newest first.
class TestHistory : public QObject
{
    Q_OBJECT

private slots:
    void storedRowReadsBackAsText();
    void aRunEndedAgainReplacesItsRow();
    void historyIsNewestFirstAndReplacesTheList();
    void deleteEmptiesTheTableAndLeavesTheList();
    void aRefusedReadKeepsTheLastGoodList();
    void aFailingInsertKeepsTheEarlierRow();
    void aFirstStoreClaimsAFreeRunId_data();
    void aFirstStoreClaimsAFreeRunId();
    void twoCopiesStoringRunsOfOneSecondKeepBoth();
};

namespace {

QStringList runIds()
{
    QStringList ids;
    for (int i = 0; i < XueXiLogList.Count(); ++i) {
        ids << XueXiLogList.Strings(i);
    }
    return ids;
}

HistoryRow historyRow(const QString& id)
{
    return {id, "1", "2", "3", "4", "00:10:00", "章节练习", 5, "会计基础", "第一章"};
}

} // namespace

void TestHistory::storedRowReadsBackAsText()
{
    FixtureBank bank;
    bank.db().InsertTestInfo("20240315093000", "12", "8", "20", "5", "00:25:41", "模拟考试", "财经法规与会计职业道德",
                             "试卷一", 0);

    bank.db().GetXueXiLog();
    QCOMPARE(XueXiLogList.Count(), 1);
    QCOMPARE(XueXiLogList.Strings(0), QStringLiteral("20240315093000"));
    const TXueXiLog* row = XueXiLogList.Objects(0);
    QCOMPARE(row->T_ID, QStringLiteral("20240315093000"));
    QCOMPARE(row->T_true, QStringLiteral("12"));
    QCOMPARE(row->T_false, QStringLiteral("8"));
    QCOMPARE(row->T_havdo, QStringLiteral("20"));
    QCOMPARE(row->T_notdo, QStringLiteral("5"));
    QCOMPARE(row->T_time, QStringLiteral("00:25:41"));
    QCOMPARE(row->T_type, QStringLiteral("模拟考试"));
    QCOMPARE(row->T_score, QStringLiteral("0"));
    QCOMPARE(row->T_KeCheng, QStringLiteral("财经法规与会计职业道德"));
    QCOMPARE(row->T_ZhangJie, QStringLiteral("试卷一"));
    // The score is stored as a number.
    QCOMPARE(bank.column(QStringLiteral("select typeof(TEST_SCORE) as c0 from tabTestHis")), QStringList{"integer"});
}

void TestHistory::aRunEndedAgainReplacesItsRow()
{
    BankSource s;
    s.history = {historyRow("20240315093000"), historyRow("20240314080000")};
    FixtureBank bank(s);

    bank.db().InsertTestInfo("20240315093000", "9", "1", "10", "0", "00:03:00", "章节练习", "会计基础", "第二章", 87);

    QCOMPARE(bank.column(QStringLiteral("select TEST_ID || ' ' || TEST_TRUE || ' ' || TEST_SCORE || ' ' || "
                                        "TEST_ZhangJie as c0 from tabTestHis order by TEST_ID")),
             (QStringList{"20240314080000 1 5 第一章", "20240315093000 9 87 第二章"}));
}

void TestHistory::historyIsNewestFirstAndReplacesTheList()
{
    BankSource s;
    s.history = {historyRow("20240105120000"), historyRow("20241231235959"), historyRow("20240315093000")};
    FixtureBank bank(s);

    bank.db().GetXueXiLog();
    bank.db().GetXueXiLog();
    QCOMPARE(runIds(), (QStringList{"20241231235959", "20240315093000", "20240105120000"}));

    bank.exec(QStringLiteral("delete from tabTestHis"));
    bank.db().GetXueXiLog();
    QCOMPARE(XueXiLogList.Count(), 0);
}

void TestHistory::deleteEmptiesTheTableAndLeavesTheList()
{
    BankSource s;
    s.history = {historyRow("20240105120000"), historyRow("20240315093000")};
    FixtureBank bank(s);
    bank.db().GetXueXiLog();

    bank.db().DeleteXueXiLog();

    QCOMPARE(bank.column(QStringLiteral("select count(*) as c0 from tabTestHis")), QStringList{"0"});
    QCOMPARE(runIds(), (QStringList{"20240315093000", "20240105120000"}));
}

// Another copy of the program holds the bank while the history is read: the
// list stays as the last good read left it, as the study page's grid shows it.
void TestHistory::aRefusedReadKeepsTheLastGoodList()
{
    BankSource s;
    s.history = {historyRow("20240105120000"), historyRow("20240315093000")};
    FixtureBank bank(s);
    bank.db().GetXueXiLog();

    RefusedWrites refusal(bank, RefusedWrites::Cause::Locked);
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, bank.db().GetXueXiLog());
    QCOMPARE(runIds(), (QStringList{"20240315093000", "20240105120000"}));
    QCOMPARE(XueXiLogList.Objects(1)->T_ZhangJie, QStringLiteral("第一章"));

    refusal.Lift();
    bank.exec(QStringLiteral("delete from tabTestHis where TEST_ID = '20240105120000'"));
    bank.db().GetXueXiLog();
    QCOMPARE(runIds(), QStringList{"20240315093000"});
}

void TestHistory::aFailingInsertKeepsTheEarlierRow()
{
    BankSource s;
    s.history = {historyRow("20240315093000")};
    FixtureBank bank(s);
    bank.exec(QStringLiteral("create trigger breakHistory before insert on tabTestHis "
                             "begin select raise(abort, 'disk full'); end"));

    QVERIFY_THROWS_EXCEPTION(EDatabaseError, bank.db().InsertTestInfo("20240315093000", "9", "1", "10", "0", "00:03:00",
                                                                      "章节练习", "会计基础", "第二章", 87));

    QCOMPARE(bank.column(QStringLiteral("select TEST_ID || ' ' || TEST_SCORE as c0 from tabTestHis")),
             QStringList{"20240315093000 5"});
    // Nothing is left half done: the next write goes through.
    bank.exec(QStringLiteral("drop trigger breakHistory"));
    bank.db().InsertTestInfo("20240315093000", "9", "1", "10", "0", "00:03:00", "章节练习", "会计基础", "第二章", 87);
    QCOMPARE(bank.column(QStringLiteral("select TEST_ID || ' ' || TEST_SCORE as c0 from tabTestHis")),
             QStringList{"20240315093000 87"});
}

// A run stored for the first time takes its own second when no row holds it,
// else the next free second: no other run's row is replaced.
void TestHistory::aFirstStoreClaimsAFreeRunId_data()
{
    QTest::addColumn<QStringList>("taken"); // ids stored before, by other runs
    QTest::addColumn<QString>("runId");
    QTest::addColumn<QString>("claimed");

    QTest::newRow("free") << QStringList{"20240315092959", "20240315093001"} << "20240315093000"
                          << "20240315093000";
    QTest::newRow("taken: the next second") << QStringList{"20240315093000"} << "20240315093000"
                                            << "20240315093001";
    QTest::newRow("the next taken too") << QStringList{"20240315093000", "20240315093001", "20240315093003"}
                                        << "20240315093000"
                                        << "20240315093002";
    QTest::newRow("over a minute") << QStringList{"20240315093059"} << "20240315093059"
                                   << "20240315093100";
    QTest::newRow("over a year") << QStringList{"20241231235959"} << "20241231235959"
                                 << "20250101000000";
}

void TestHistory::aFirstStoreClaimsAFreeRunId()
{
    QFETCH(QStringList, taken);
    QFETCH(QString, runId);
    QFETCH(QString, claimed);

    BankSource s;
    QStringList expected;
    for (const QString& id : taken) {
        s.history.push_back(historyRow(id));
        expected << id + " 5";
    }
    FixtureBank bank(s);

    QCOMPARE(bank.db().ClaimTestInfo(runId, "9", "1", "10", "0", "00:03:00", "章节练习", "会计基础", "第二章", 87),
             claimed);

    expected << claimed + " 87";
    expected.sort();
    QCOMPARE(bank.column(QStringLiteral("select TEST_ID || ' ' || TEST_SCORE as c0 from tabTestHis order by TEST_ID")),
             expected);
}

// Two copies of the program on one bank, each ending a run started in the
// same second: both rows stay, and each copy then replaces its own row only.
void TestHistory::twoCopiesStoringRunsOfOneSecondKeepBoth()
{
    FixtureBank bank;
    TDataModuleMain& first = bank.db();
    TDataModuleMain second; // the same bank, a connection of its own
    const QString runId = QStringLiteral("20240315093000");

    const QString firstId = first.ClaimTestInfo(runId, "1", "0", "1", "0", "00:01:00", "章节练习", "会计基础", "甲", 1);
    const QString secondId =
        second.ClaimTestInfo(runId, "2", "0", "2", "0", "00:02:00", "模拟考试", "会计基础", "乙", 2);
    QCOMPARE(firstId, runId);
    QCOMPARE(secondId, QStringLiteral("20240315093001"));

    first.InsertTestInfo(firstId, "3", "0", "3", "0", "00:03:00", "章节练习", "会计基础", "甲", 3);
    QCOMPARE(bank.column(QStringLiteral("select TEST_ID || ' ' || TEST_ZhangJie || ' ' || TEST_SCORE as c0 "
                                        "from tabTestHis order by TEST_ID")),
             (QStringList{"20240315093000 甲 3", "20240315093001 乙 2"}));
}

QTEST_GUILESS_MAIN(TestHistory)
#include "tst_history.moc"
