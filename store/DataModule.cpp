#include "store/DataModule.h"

#include "store/Codec.h"
#include "store/Globals.h"
#include "store/Settings.h"

TDataModuleMain::TDataModuleMain()
    : ADOQueryM(ADOConnection)
    , ADOQuerySub(ADOConnection)
    , m_textKey(Settings::QuestionTextKey())
    , m_passwordWorkFactor(Settings::PasswordWorkFactor())
{
    DataModuleCreate();
}

void TDataModuleMain::DataModuleCreate()
{
    ADOConnection.SetDataSource(AppPath(QStringLiteral("Data"), QStringLiteral("sys.mdb")));
    ADOConnection.SetPassword(Settings::DatabasePassword());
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
