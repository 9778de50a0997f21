#include "store/DataModule.h"

#include "platform/Clock.h"
#include "store/Codes.h"
#include "store/Globals.h"

#include <QHash>
#include <QSet>

#include <algorithm>

#include <vector>

// What a practice run writes back: the essence flags of its questions and
// today's wrongly answered questions. Each call is kept whole or not at all.

namespace {

// Once the flags are in the bank for good, the bank holds what the entries
// hold: the next write-back of the same entries writes only later changes.
void favsStored()
{
    for (int i = 0; i < ItemList.Count(); ++i) {
        TItem* item = ItemList.Objects(i);
        item->ItemFavLoaded = item->ItemFav;
    }
}

} // namespace

void TDataModuleMain::UpdateFav()
{
    // The bank keeps one flag per question, while each entry carries its own.
    // Only a question whose flag this run changed is written: another copy of
    // the program may have set or cleared the flag since this one loaded it,
    // and a flag left as it was loaded must not undo that. The practice window
    // keeps a question's entries in agreement; should they differ, the last
    // entry of the question in list order decides.
    std::vector<QString> order;
    QHash<QString, bool> flags;
    QSet<QString> changed;
    for (int i = 0; i < ItemList.Count(); ++i) {
        const TItem* item = ItemList.Objects(i);
        if (!flags.contains(item->ItemID)) {
            order.push_back(item->ItemID);
        }
        flags.insert(item->ItemID, item->ItemFav);
        if (item->ItemFav != item->ItemFavLoaded) {
            changed.insert(item->ItemID);
        }
    }
    if (changed.isEmpty()) {
        return;
    }
    ADOQueryM.Close();
    TTransaction transaction(ADOConnection);
    for (const QString& id : order) {
        if (!changed.contains(id)) {
            continue;
        }
        ADOQueryM.SetSQL(QStringLiteral("update tabItem set I_FAV = :I_FAV  where I_ID = :I_ID "));
        ADOQueryM.SetParamBool(QStringLiteral("I_FAV"), flags.value(id));
        ADOQueryM.SetParamText(QStringLiteral("I_ID"), id);
        ADOQueryM.ExecSQL();
    }
    transaction.Commit();
    // As a part of a larger change nothing is kept yet: should that change
    // fail, the next try must write these flags again.
    if (!transaction.Nested()) {
        favsStored();
    }
}

void TDataModuleMain::LogErrItem()
{
    // Answered (the text is not trimmed) and scored below one hundredth: a
    // wrong answer. An unanswered entry is never logged.
    // Each question once, in list order.
    std::vector<QString> wrong;
    QSet<QString> seen;
    for (int i = 0; i < ItemList.Count(); ++i) {
        const TItem* item = ItemList.Objects(i);
        if (!item->UserAnswer.isEmpty() && item->UserScore < 1 && !seen.contains(item->ItemID)) {
            seen.insert(item->ItemID);
            wrong.push_back(item->ItemID);
        }
    }
    if (wrong.empty()) {
        return;
    }
    // One day for the whole call, so that a run ended at midnight cannot
    // delete under one day and insert under the next.
    const QString today = Clock::Today().toString(ErrDateFormat);

    // Each wrongly answered question ends with exactly one row for today,
    // however often this run or an earlier one of the same day logged it. Rows
    // of other days, and today's rows of questions answered right, stay.
    ADOQueryM.Close();
    TTransaction transaction(ADOConnection);
    for (const QString& id : wrong) {
        ADOQueryM.SetSQL(
            QStringLiteral("delete from tabErrItemHisLog where ERR_DATE = :ERR_DATE and ERR_I_ID = :ERR_I_ID  "));
        ADOQueryM.SetParamText(QStringLiteral("ERR_DATE"), today);
        ADOQueryM.SetParamText(QStringLiteral("ERR_I_ID"), id);
        ADOQueryM.ExecSQL();
    }
    for (const QString& id : wrong) {
        ADOQueryM.SetSQL(
            QStringLiteral("insert into  tabErrItemHisLog(ERR_DATE, ERR_I_ID) values(:ERR_DATE, :ERR_I_ID)  "));
        ADOQueryM.SetParamText(QStringLiteral("ERR_DATE"), today);
        ADOQueryM.SetParamText(QStringLiteral("ERR_I_ID"), id);
        ADOQueryM.ExecSQL();
    }
    transaction.Commit();
}

QString TDataModuleMain::SavePracticeRun(const QString& t_id, const QString& t_true, const QString& t_false,
                                         const QString& t_havdo, const QString& t_notdo, const QString& t_time,
                                         const QString& t_type, const QString& t_kecheng, const QString& t_zhangjie,
                                         qint64 t_score, RunRow row)
{
    // Each of the three keeps its own change whole; inside this transaction
    // they become parts of one change, committed once at the end. A claimed
    // run id is only taken when the whole change is.
    ADOQueryM.Close();
    TTransaction transaction(ADOConnection);
    QString id = t_id;
    if (row == RunRow::Claim) {
        id = ClaimTestInfo(t_id, t_true, t_false, t_havdo, t_notdo, t_time, t_type, t_kecheng, t_zhangjie, t_score);
    } else {
        InsertTestInfo(t_id, t_true, t_false, t_havdo, t_notdo, t_time, t_type, t_kecheng, t_zhangjie, t_score);
    }
    UpdateFav();
    LogErrItem();
    transaction.Commit();
    favsStored();
    // The claim is kept in the file at the bank's path.
    if (!transaction.Nested()) {
        m_pendingClaim.reset();
    }
    return id;
}
