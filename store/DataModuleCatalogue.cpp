#include "store/DataModule.h"

#include "store/DbError.h"
#include "store/Globals.h"
#include "store/PasswordHash.h"
#include "store/Query.h"

#include <memory>
#include <utility>
#include <vector>

// Courses, chapters and papers, documents, account subjects and the login:
// read-only lookups that each fill one global list or answer yes or no.

void TDataModuleMain::GetKeChengInfo()
{
    // Read whole into a list of its own, then swapped in: a read the bank
    // refuses, at any row, leaves the courses the set-up pages show and
    // choose from as they were.
    TStringList<TKeCheng> courses;
    ADOQueryM.Close();
    ADOQueryM.SetSQL(
        QStringLiteral("Select Moudle_ID, Moudle_Name, Moudle_DocUrl from tabMoudle order by Moudle_ID desc"));
    ADOQueryM.Open();
    for (; !ADOQueryM.Eof(); ADOQueryM.Next()) {
        auto course = std::make_unique<TKeCheng>();
        course->KeChengID = ADOQueryM.FieldText(QStringLiteral("Moudle_ID"));
        course->KeChengName = ADOQueryM.FieldText(QStringLiteral("Moudle_Name"));
        course->KeChengDocUrl = ADOQueryM.FieldText(QStringLiteral("Moudle_DocUrl"));
        const QString key = course->KeChengName;
        courses.Add(key, std::move(course));
    }
    ADOQueryM.Close();
    KeChengList.Swap(courses);
}

void TDataModuleMain::GetZhangJIe(const QString& KeChengID, const QString& kind)
{
    // As the courses: the list changes only once the whole read succeeded.
    TStringList<TZhangJie> chapters;
    ADOQueryM.Close();
    ADOQueryM.SetSQL(QStringLiteral("Select Z_ID, Z_Name, M_ID, M_Type from tabZhangJie where M_TYPE = :M_TYPE and  "
                                    "M_ID = :M_ID order by Z_ID asc"));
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
        chapters.Add(key, std::move(chapter));
    }
    ADOQueryM.Close();
    ZhangJieList.Swap(chapters);
}

bool TDataModuleMain::ShowLogin()
{
    // The query stays open until the next operation closes it, but lets go of
    // its rows at once: a read left standing would keep another copy of the
    // program from writing.
    ADOQueryM.Close();
    ADOQueryM.SetSQL(QStringLiteral("select UserName, UserPass from tabUserLogin  "));
    ADOQueryM.Open();
    const bool stored = !ADOQueryM.Eof();
    ADOQueryM.Release();
    return stored;
}

void TDataModuleMain::storeStrongerHash(qint64 rowid, const QString& stored, const QString& Pwd)
{
    // The stronger form is an improvement, not a condition of entry: a bank
    // that cannot take the change now (write-protected, its folder closed to
    // writing, a full disk, another program holding it) keeps the value it
    // has, and the next login tries again.
    try {
        // Only the row as it was read: should it have changed meanwhile, the
        // newer value stays.
        ADOQueryM.Close();
        TTransaction transaction(ADOConnection);
        ADOQueryM.SetSQL(QStringLiteral(
            "update tabUserLogin set UserPass = :NewPass where rowid = :LU_ROW and UserPass = :OldPass"));
        ADOQueryM.SetParamText(QStringLiteral("NewPass"), PasswordHash::Hash(Pwd, m_passwordWorkFactor));
        ADOQueryM.SetParamText(QStringLiteral("LU_ROW"), QString::number(rowid));
        ADOQueryM.SetParamText(QStringLiteral("OldPass"), stored);
        ADOQueryM.ExecSQL();
        transaction.Commit();
    } catch (const EDatabaseError&) {
        ADOQueryM.Close();
    }
}

bool TDataModuleMain::ValidLogin(const QString& UserID, const QString& Pwd)
{
    // Passwords are stored as salted hashes, so the password cannot take part
    // in the statement: fetch the rows of the user name and check each. A bank
    // in the original format keeps the password in the clear; it is accepted
    // once and replaced by its hash in the same step, as is a hash made with
    // a smaller work factor than today's.
    ADOQueryM.Close();
    ADOQueryM.SetSQL(QStringLiteral("select rowid as LU_ROW, UserPass from tabUserLogin where UserName = :UserName "));
    ADOQueryM.SetParamText(QStringLiteral("UserName"), UserID);
    ADOQueryM.Open();
    std::vector<std::pair<qint64, QString>> rows;
    if (!ADOQueryM.Eof()) {
        const int row = ADOQueryM.FieldIndex(QStringLiteral("LU_ROW"));
        const int pass = ADOQueryM.FieldIndex(QStringLiteral("UserPass"));
        for (; !ADOQueryM.Eof(); ADOQueryM.Next()) {
            rows.emplace_back(ADOQueryM.FieldBytes(row).toLongLong(), ADOQueryM.FieldText(pass));
        }
    }
    ADOQueryM.Release();

    bool hashChecked = false;
    for (const auto& [rowid, stored] : rows) {
        bool upgrade = false;
        if (PasswordHash::IsHash(stored)) {
            hashChecked = true;
            if (!m_passwordCheck(Pwd, stored)) {
                continue;
            }
            upgrade = PasswordHash::Iterations(stored) < m_passwordWorkFactor;
        } else {
            if (!PasswordHash::SameText(Pwd, stored)) {
                continue;
            }
            upgrade = true;
        }
        if (upgrade) {
            storeStrongerHash(rowid, stored, Pwd);
        }
        return true;
    }
    // A name that is not stored (or only in the clear) is refused after the
    // same hash work as a wrong password for a stored name, so that how long
    // a refusal takes tells nobody which names exist.
    if (!hashChecked) {
        m_passwordCheck(Pwd, m_dummyPassHash);
    }
    return false;
}

namespace {

// One document triple (name, address, local-file flag) per row, in table
// order. The list changes only once the whole read succeeded: a refused read
// leaves it matching the document buttons the page still shows.
void loadDocuments(TQuery& query, QStringList& list, const QString& sql, const QString& nameField,
                   const QString& urlField, const QString& typeField)
{
    QStringList documents;
    query.Close();
    query.SetSQL(sql);
    query.Open();
    for (; !query.Eof(); query.Next()) {
        documents << query.FieldText(nameField) << query.FieldText(urlField) << query.FieldText(typeField);
    }
    query.Close();
    list.swap(documents);
}

} // namespace

void TDataModuleMain::GetKaoShiDaGang()
{
    loadDocuments(ADOQueryM, KaoShiDaGangList,
                  QStringLiteral("Select KSDG_NAME, KSDG_URL, KSDG_TYPE from tabKaoShiZhiNan "),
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
