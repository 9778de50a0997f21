#include "store/DataModule.h"

#include "store/Globals.h"
#include "store/PasswordHash.h"

#include <memory>

// Courses, chapters and papers, documents, account subjects and the login:
// read-only lookups that each fill one global list or answer yes or no.

void TDataModuleMain::GetKeChengInfo()
{
    KeChengList.Clear();
    ADOQueryM.Close();
    ADOQueryM.SetSQL(QStringLiteral("Select Moudle_ID, Moudle_Name, Moudle_DocUrl from tabMoudle order by Moudle_ID desc"));
    ADOQueryM.Open();
    for (; !ADOQueryM.Eof(); ADOQueryM.Next()) {
        auto course = std::make_unique<TKeCheng>();
        course->KeChengID = ADOQueryM.FieldText(QStringLiteral("Moudle_ID"));
        course->KeChengName = ADOQueryM.FieldText(QStringLiteral("Moudle_Name"));
        course->KeChengDocUrl = ADOQueryM.FieldText(QStringLiteral("Moudle_DocUrl"));
        const QString key = course->KeChengName;
        KeChengList.Add(key, std::move(course));
    }
    ADOQueryM.Close();
}

void TDataModuleMain::GetZhangJIe(const QString& KeChengID, const QString& kind)
{
    ZhangJieList.Clear();
    ADOQueryM.Close();
    ADOQueryM.SetSQL(QStringLiteral(
        "Select Z_ID, Z_Name, M_ID, M_Type from tabZhangJie where M_TYPE = :M_TYPE and  M_ID = :M_ID order by Z_ID asc"));
    ADOQueryM.SetParamText(QStringLiteral("M_TYPE"), kind);
    ADOQueryM.SetParamText(QStringLiteral("M_ID"), KeChengID);
    ADOQueryM.Open();
    for (; !ADOQueryM.Eof(); ADOQueryM.Next()) {
        auto chapter = std::make_unique<TZhangJie>();
        chapter->ZhangJieID = ADOQueryM.FieldText(QStringLiteral("Z_ID"));
        chapter->ZhangJieName = ADOQueryM.FieldText(QStringLiteral("Z_Name"));
        chapter->KeChengID = ADOQueryM.FieldText(QStringLiteral("M_ID"));
        chapter->KeChengType = ADOQueryM.FieldText(QStringLiteral("M_Type"));
        const QString key = chapter->ZhangJieName;
        ZhangJieList.Add(key, std::move(chapter));
    }
    ADOQueryM.Close();
}

bool TDataModuleMain::ShowLogin()
{
    // The query stays open on the login rows; the next operation closes it.
    ADOQueryM.Close();
    ADOQueryM.SetSQL(QStringLiteral("select UserName, UserPass from tabUserLogin  "));
    ADOQueryM.Open();
    return !ADOQueryM.Eof();
}

bool TDataModuleMain::ValidLogin(const QString& UserID, const QString& Pwd)
{
    // Passwords are stored as salted hashes, so the password cannot take part
    // in the statement: fetch the rows of the user name and verify each.
    ADOQueryM.Close();
    ADOQueryM.SetSQL(QStringLiteral("select UserName, UserPass from tabUserLogin where UserName = :UserName "));
    ADOQueryM.SetParamText(QStringLiteral("UserName"), UserID);
    ADOQueryM.Open();
    for (; !ADOQueryM.Eof(); ADOQueryM.Next()) {
        if (PasswordHash::Verify(Pwd, ADOQueryM.FieldText(QStringLiteral("UserPass")))) {
            return true;
        }
    }
    return false;
}

namespace {

// One document triple (name, address, local-file flag) per row, in table order.
void loadDocuments(TQuery& query, QStringList& list, const QString& sql, const QString& nameField,
                   const QString& urlField, const QString& typeField)
{
    list.clear();
    query.Close();
    query.SetSQL(sql);
    query.Open();
    for (; !query.Eof(); query.Next()) {
        list << query.FieldText(nameField) << query.FieldText(urlField) << query.FieldText(typeField);
    }
    query.Close();
}

} // namespace

void TDataModuleMain::GetKaoShiDaGang()
{
    loadDocuments(ADOQueryM, KaoShiDaGangList, QStringLiteral("Select KSDG_NAME, KSDG_URL, KSDG_TYPE from tabKaoShiZhiNan "),
                  QStringLiteral("KSDG_NAME"), QStringLiteral("KSDG_URL"), QStringLiteral("KSDG_TYPE"));
}

void TDataModuleMain::GetHelpList()
{
    loadDocuments(ADOQueryM, HelpList, QStringLiteral("Select HP_NAME, HP_URL, HP_TYPE from tabHelp "),
                  QStringLiteral("HP_NAME"), QStringLiteral("HP_URL"), QStringLiteral("HP_TYPE"));
}

void TDataModuleMain::GetKeMuList()
{
    // Appends: the subject picker empties the list itself before it asks.
    ADOQueryM.Close();
    ADOQueryM.SetSQL(QStringLiteral("Select P_ID, P_NAME, C_ID, C_NAME  from tabKeMu order by P_ID, C_ID"));
    ADOQueryM.Open();
    for (; !ADOQueryM.Eof(); ADOQueryM.Next()) {
        auto subject = std::make_unique<TKeMu>();
        subject->PKMID = ADOQueryM.FieldText(QStringLiteral("P_ID"));
        subject->PKMName = ADOQueryM.FieldText(QStringLiteral("P_NAME"));
        subject->CKMID = ADOQueryM.FieldText(QStringLiteral("C_ID"));
        subject->CKMName = ADOQueryM.FieldText(QStringLiteral("C_NAME"));
        const QString key = subject->CKMName;
        KeMuList.Add(key, std::move(subject));
    }
    ADOQueryM.Close();
}
