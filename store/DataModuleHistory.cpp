#include "store/DataModule.h"

#include "store/Codes.h"
#include "store/DbError.h"
#include "store/Globals.h"

#include <QDateTime>

#include <sqlcipher/sqlite3.h>

#include <memory>

// The study history: one row per run id, read back newest first. A run
// stored for the first time claims an id no other run holds; a run stored
// again replaces its own row.

namespace {

// The run id one second after id, counted on the calendar as the id reads
// (no time zone or daylight-saving change makes two seconds one); empty when
// id is no run id in TestIDFormat.
QString nextSecond(const QString& id)
{
    const QDateTime at(QDate::fromString(id.left(8), QStringLiteral("yyyyMMdd")),
                       QTime::fromString(id.mid(8), QStringLiteral("HHmmss")), Qt::UTC);
    if (!at.isValid() || at.toString(TestIDFormat) != id) {
        return {};
    }
    return at.addSecs(1).toString(TestIDFormat);
}

} // namespace

void TDataModuleMain::InsertTestInfo(const QString& t_id, const QString& t_true, const QString& t_false,
                                     const QString& t_havdo, const QString& t_notdo, const QString& t_time,
                                     const QString& t_type, const QString& t_kecheng, const QString& t_zhangjie,
                                     qint64 t_score)
{
    // A run that ends again replaces its row. Delete and insert go together,
    // so a failing insert leaves the earlier row in place.
    ADOQueryM.Close();
    TTransaction transaction(ADOConnection);
    replaceTestRow({t_id, t_true, t_false, t_havdo, t_notdo, t_time, t_type, t_kecheng, t_zhangjie, t_score});
    transaction.Commit();
}

QString TDataModuleMain::ClaimTestInfo(const QString& t_id, const QString& t_true, const QString& t_false,
                                       const QString& t_havdo, const QString& t_notdo, const QString& t_time,
                                       const QString& t_type, const QString& t_kecheng, const QString& t_zhangjie,
                                       qint64 t_score)
{
    // The transaction holds the write lock from the search to the insert, so
    // that another copy of the program cannot take the same id in between.
    ADOQueryM.Close();
    TTransaction transaction(ADOConnection);
    TestRow row{t_id, t_true, t_false, t_havdo, t_notdo, t_time, t_type, t_kecheng, t_zhangjie, t_score};
    // The last claim of this run was refused because the bank file went away
    // while it committed, yet the file now at the path may hold its row all
    // the same: copied after the commit, or the very file put back. That row
    // is this run's, and this store replaces it rather than claim a second.
    if (m_pendingClaim && m_pendingClaim->askedId == t_id && holdsTestRow(m_pendingClaim->row)) {
        row.id = m_pendingClaim->row.id;
        replaceTestRow(row);
    } else {
        row.id = freeTestId(t_id);
        insertTestRow(row);
    }
    m_pendingClaim = PendingClaim{t_id, row};
    transaction.Commit();
    if (!transaction.Nested()) {
        m_pendingClaim.reset();
    }
    return row.id;
}

QString TDataModuleMain::freeTestId(const QString& t_id)
{
    // The stored ids from t_id on, in order: the first second of the run of
    // taken seconds that no row holds is free. Each id keeps TestIDFormat,
    // so the history's text order stays the order of the runs' starts.
    ADOQueryM.Close();
    ADOQueryM.SetSQL(QStringLiteral("select TEST_ID from tabTestHis where TEST_ID >= :TEST_ID order by TEST_ID"));
    ADOQueryM.SetParamText(QStringLiteral("TEST_ID"), t_id);
    ADOQueryM.Open();
    QString id = t_id;
    for (; !ADOQueryM.Eof(); ADOQueryM.Next()) {
        const QString taken = ADOQueryM.FieldText(QStringLiteral("TEST_ID"));
        if (taken > id) {
            break;
        }
        if (taken == id) {
            id = nextSecond(taken);
            if (id.isEmpty()) {
                ADOQueryM.Close();
                throw EDatabaseError(SQLITE_CONSTRAINT,
                                     QStringLiteral("The run id '%1' is taken and has no next second.").arg(taken));
            }
        }
    }
    ADOQueryM.Close();
    return id;
}

void TDataModuleMain::bindTestRow(const TestRow& row)
{
    ADOQueryM.SetParamText(QStringLiteral("TEST_ID"), row.id);
    ADOQueryM.SetParamText(QStringLiteral("TEST_TRUE"), row.right);
    ADOQueryM.SetParamText(QStringLiteral("TEST_FALSE"), row.wrong);
    ADOQueryM.SetParamText(QStringLiteral("TEST_HAVDO"), row.done);
    ADOQueryM.SetParamText(QStringLiteral("TEST_NOTDO"), row.notDone);
    ADOQueryM.SetParamText(QStringLiteral("TEST_TIME"), row.time);
    ADOQueryM.SetParamText(QStringLiteral("TEST_TYPE"), row.type);
    ADOQueryM.SetParamInt64(QStringLiteral("TEST_SCORE"), row.score);
    ADOQueryM.SetParamText(QStringLiteral("TEST_KeCheng"), row.course);
    ADOQueryM.SetParamText(QStringLiteral("TEST_ZhangJie"), row.chapter);
}

void TDataModuleMain::replaceTestRow(const TestRow& row)
{
    ADOQueryM.SetSQL(QStringLiteral("delete from tabTestHis where TEST_ID = :TEST_ID "));
    ADOQueryM.SetParamText(QStringLiteral("TEST_ID"), row.id);
    ADOQueryM.ExecSQL();
    insertTestRow(row);
}

void TDataModuleMain::insertTestRow(const TestRow& row)
{
    ADOQueryM.SetSQL(QStringLiteral(
        "insert into tabTestHis(TEST_ID, TEST_TRUE, TEST_FALSE, TEST_HAVDO, TEST_NOTDO, TEST_TIME, TEST_TYPE, "
        "TEST_SCORE, TEST_KeCheng, TEST_ZhangJie)  values(:TEST_ID, :TEST_TRUE, :TEST_FALSE, :TEST_HAVDO, "
        ":TEST_NOTDO, :TEST_TIME, :TEST_TYPE, :TEST_SCORE, :TEST_KeCheng, :TEST_ZhangJie)"));
    bindTestRow(row);
    ADOQueryM.ExecSQL();
}

bool TDataModuleMain::holdsTestRow(const TestRow& row)
{
    ADOQueryM.Close();
    ADOQueryM.SetSQL(QStringLiteral(
        "select count(*) as cnt from tabTestHis where TEST_ID = :TEST_ID and TEST_TRUE = :TEST_TRUE and TEST_FALSE "
        "= :TEST_FALSE and TEST_HAVDO = :TEST_HAVDO and TEST_NOTDO = :TEST_NOTDO and TEST_TIME = :TEST_TIME and "
        "TEST_TYPE = :TEST_TYPE and TEST_SCORE = :TEST_SCORE and TEST_KeCheng = :TEST_KeCheng and TEST_ZhangJie = "
        ":TEST_ZhangJie"));
    bindTestRow(row);
    ADOQueryM.Open();
    const bool held = ADOQueryM.FieldInt(QStringLiteral("cnt")) > 0;
    ADOQueryM.Close();
    return held;
}

void TDataModuleMain::GetXueXiLog()
{
    // Read whole into a list of its own, then swapped in: a read the bank
    // refuses, at any row, leaves the list matching the grid the study page
    // still shows.
    TStringList<TXueXiLog> logs;
    ADOQueryM.Close();
    // Run ids are fixed-width date-time texts: descending text order is newest first.
    ADOQueryM.SetSQL(QStringLiteral("select TEST_ID, TEST_TRUE, TEST_FALSE, TEST_HAVDO, TEST_NOTDO, TEST_TIME, "
                                    "TEST_TYPE, TEST_SCORE, TEST_KeCheng, TEST_ZhangJie from  tabTestHis order by "
                                    "TEST_ID desc "));
    ADOQueryM.Open();
    // Each column is found by name once, not on every row: on a long history
    // finding the columns would cost more than reading them.
    const int id = ADOQueryM.FieldIndex(QStringLiteral("TEST_ID"));
    const int right = ADOQueryM.FieldIndex(QStringLiteral("TEST_TRUE"));
    const int wrong = ADOQueryM.FieldIndex(QStringLiteral("TEST_FALSE"));
    const int done = ADOQueryM.FieldIndex(QStringLiteral("TEST_HAVDO"));
    const int notDone = ADOQueryM.FieldIndex(QStringLiteral("TEST_NOTDO"));
    const int time = ADOQueryM.FieldIndex(QStringLiteral("TEST_TIME"));
    const int type = ADOQueryM.FieldIndex(QStringLiteral("TEST_TYPE"));
    const int score = ADOQueryM.FieldIndex(QStringLiteral("TEST_SCORE"));
    const int course = ADOQueryM.FieldIndex(QStringLiteral("TEST_KeCheng"));
    const int chapter = ADOQueryM.FieldIndex(QStringLiteral("TEST_ZhangJie"));
    for (; !ADOQueryM.Eof(); ADOQueryM.Next()) {
        auto log = std::make_unique<TXueXiLog>();
        log->T_ID = ADOQueryM.FieldText(id);
        log->T_true = ADOQueryM.FieldText(right);
        log->T_false = ADOQueryM.FieldText(wrong);
        log->T_havdo = ADOQueryM.FieldText(done);
        log->T_notdo = ADOQueryM.FieldText(notDone);
        log->T_time = ADOQueryM.FieldText(time);
        log->T_type = ADOQueryM.FieldText(type);
        log->T_score = ADOQueryM.FieldText(score);
        log->T_KeCheng = ADOQueryM.FieldText(course);
        log->T_ZhangJie = ADOQueryM.FieldText(chapter);
        const QString key = log->T_ID;
        logs.Add(key, std::move(log));
    }
    ADOQueryM.Close();
    XueXiLogList.Swap(logs);
}

void TDataModuleMain::DeleteXueXiLog()
{
    // The history page empties XueXiLogList itself after this.
    ADOQueryM.Close();
    ADOQueryM.SetSQL(QStringLiteral("delete from tabTestHis   "));
    ADOQueryM.ExecSQL();
    ADOQueryM.Close();
}
