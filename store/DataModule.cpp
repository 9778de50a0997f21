#include "store/DataModule.h"

#include "store/Codec.h"
#include "store/Globals.h"
#include "store/PasswordHash.h"
#include "store/Settings.h"

TDataModuleMain::TDataModuleMain()
    : ADOQueryM(ADOConnection)
    , ADOQuerySub(ADOConnection)
    , m_textKey(Settings::QuestionTextKey())
    , m_passwordWorkFactor(Settings::PasswordWorkFactor())
    , m_dummyPassHash(PasswordHash::DummyHash(m_passwordWorkFactor))
    , m_passwordCheck(PasswordHash::Verify)
{
    DataModuleCreate();
}

void TDataModuleMain::SetPasswordWorkFactor(int iterations)
{
    m_passwordWorkFactor = iterations;
    m_dummyPassHash = PasswordHash::DummyHash(iterations);
}

void TDataModuleMain::DataModuleCreate()
{
    ADOConnection.SetDataSource(AppPath(QStringLiteral("Data"), QStringLiteral("sys.mdb")));
    ADOConnection.SetPassword(Settings::DatabasePassword());
}

bool TDataModuleMain::BankReadOnly()
{
    ADOConnection.Open();
    return ADOConnection.ReadOnly();
}

QString TDataModuleMain::EcStr(const QString& instr) const
{
    return EncodeQuestionText(instr, m_textKey);
}

QString TDataModuleMain::DcStr(const QString& instr) const
{
    return DecodeQuestionText(instr, m_textKey);
}

QString TDataModuleMain::DcStr(QByteArrayView instr) const
{
    return DecodeQuestionText(instr, m_textKey);
}

bool TDataModuleMain::HasIndex(const QString& name)
{
    ADOQueryM.Close();
    ADOQueryM.SetSQL(QStringLiteral("select count(*) as cnt from sqlite_master where type = 'index' and name = :NAME"));
    ADOQueryM.SetParamText(QStringLiteral("NAME"), name);
    ADOQueryM.Open();
    const bool found = ADOQueryM.FieldInt(QStringLiteral("cnt")) > 0;
    ADOQueryM.Close();
    return found;
}

bool TDataModuleMain::LargeLogRange(const QString& day)
{
    // Counting stops at the limit, so a long range costs no more than a short one.
    ADOQueryM.Close();
    ADOQueryM.SetSQL(QStringLiteral("select count(*) as cnt from (select 1 from tabErrItemHisLog where "
                                    "ERR_DATE >= :ERR_DATE limit :LIMIT)"));
    ADOQueryM.SetParamText(QStringLiteral("ERR_DATE"), day);
    ADOQueryM.SetParamInt(QStringLiteral("LIMIT"), m_largeLogRange);
    ADOQueryM.Open();
    const bool large = ADOQueryM.FieldInt(QStringLiteral("cnt")) >= m_largeLogRange;
    ADOQueryM.Close();
    return large;
}
