#include "store/DataModule.h"

#include "store/Globals.h"

#include <memory>

// The study history: one row per run id, read back newest first.

void TDataModuleMain::InsertTestInfo(const QString& t_id, const QString& t_true, const QString& t_false,
                                     const QString& t_havdo, const QString& t_notdo, const QString& t_time,
                                     const QString& t_type, const QString& t_kecheng, const QString& t_zhangjie,
                                     qint64 t_score)
{
    // A run that ends again replaces its row. Delete and insert go together,
    // so a failing insert leaves the earlier row in place.
    ADOQueryM.Close();
    TTransaction transaction(ADOConnection);
    ADOQueryM.SetSQL(QStringLiteral("delete from tabTestHis where TEST_ID = :TEST_ID "));
    ADOQueryM.SetParamText(QStringLiteral("TEST_ID"), t_id);
    ADOQueryM.ExecSQL();

    ADOQueryM.SetSQL(QStringLiteral(
        "insert into tabTestHis(TEST_ID, TEST_TRUE, TEST_FALSE, TEST_HAVDO, TEST_NOTDO, TEST_TIME, TEST_TYPE, "
        "TEST_SCORE, TEST_KeCheng, TEST_ZhangJie)  values(:TEST_ID, :TEST_TRUE, :TEST_FALSE, :TEST_HAVDO, "
        ":TEST_NOTDO, :TEST_TIME, :TEST_TYPE, :TEST_SCORE, :TEST_KeCheng, :TEST_ZhangJie)"));
    ADOQueryM.SetParamText(QStringLiteral("TEST_ID"), t_id);
    ADOQueryM.SetParamText(QStringLiteral("TEST_TRUE"), t_true);
    ADOQueryM.SetParamText(QStringLiteral("TEST_FALSE"), t_false);
    ADOQueryM.SetParamText(QStringLiteral("TEST_HAVDO"), t_havdo);
    ADOQueryM.SetParamText(QStringLiteral("TEST_NOTDO"), t_notdo);
    ADOQueryM.SetParamText(QStringLiteral("TEST_TIME"), t_time);
    ADOQueryM.SetParamText(QStringLiteral("TEST_TYPE"), t_type);
    ADOQueryM.SetParamInt64(QStringLiteral("TEST_SCORE"), t_score);
    ADOQueryM.SetParamText(QStringLiteral("TEST_KeCheng"), t_kecheng);
    ADOQueryM.SetParamText(QStringLiteral("TEST_ZhangJie"), t_zhangjie);
    ADOQueryM.ExecSQL();
    transaction.Commit();
}

void TDataModuleMain::GetXueXiLog()
{
    XueXiLogList.Clear();
    ADOQueryM.Close();
    // Run ids are fixed-width date-time texts: descending text order is newest first.
    ADOQueryM.SetSQL(QStringLiteral("select TEST_ID, TEST_TRUE, TEST_FALSE, TEST_HAVDO, TEST_NOTDO, TEST_TIME, "
                                    "TEST_TYPE, TEST_SCORE, TEST_KeCheng, TEST_ZhangJie from  tabTestHis order by "
                                    "TEST_ID desc "));
    ADOQueryM.Open();
    for (; !ADOQueryM.Eof(); ADOQueryM.Next()) {
        auto log = std::make_unique<TXueXiLog>();
        log->T_ID = ADOQueryM.FieldText(QStringLiteral("TEST_ID"));
        log->T_true = ADOQueryM.FieldText(QStringLiteral("TEST_TRUE"));
        log->T_false = ADOQueryM.FieldText(QStringLiteral("TEST_FALSE"));
        log->T_havdo = ADOQueryM.FieldText(QStringLiteral("TEST_HAVDO"));
        log->T_notdo = ADOQueryM.FieldText(QStringLiteral("TEST_NOTDO"));
        log->T_time = ADOQueryM.FieldText(QStringLiteral("TEST_TIME"));
        log->T_type = ADOQueryM.FieldText(QStringLiteral("TEST_TYPE"));
        log->T_score = ADOQueryM.FieldText(QStringLiteral("TEST_SCORE"));
        log->T_KeCheng = ADOQueryM.FieldText(QStringLiteral("TEST_KeCheng"));
        log->T_ZhangJie = ADOQueryM.FieldText(QStringLiteral("TEST_ZhangJie"));
        const QString key = log->T_ID;
        XueXiLogList.Add(key, std::move(log));
    }
    ADOQueryM.Close();
}

void TDataModuleMain::DeleteXueXiLog()
{
    // The history page empties XueXiLogList itself after this.
    ADOQueryM.Close();
    ADOQueryM.SetSQL(QStringLiteral("delete from tabTestHis   "));
    ADOQueryM.ExecSQL();
    ADOQueryM.Close();
}
