#include "tests/support/FixtureBank.h"

#include "store/DataModule.h"
#include "store/Globals.h"
#include "store/Query.h"
#include "store/Settings.h"
#include "tools/bankbuilder/BankWriter.h"

#include <QDir>

#include <sqlcipher/sqlite3.h>

FixtureBank::FixtureBank(const BankSource& source)
{
    ClearGlobalLists();
    rewrite(source);
}

FixtureBank::~FixtureBank()
{
    if (DataModuleMain == m_db.get()) {
        DataModuleMain = nullptr;
    }
    m_db.reset();
    ClearGlobalLists();
}

QString FixtureBank::bankPath() const
{
    return m_dir.path() + QStringLiteral("/Data/sys.mdb");
}

void FixtureBank::rewrite(const BankSource& source)
{
    rewrite(source, TConnection::BankPageSize);
}

void FixtureBank::rewrite(const BankSource& source, int pageSize)
{
    m_db.reset();
    QDir(m_dir.path()).mkpath(QStringLiteral("Data"));
    BankWriteOptions options;
    options.pageSize = pageSize;
    options.passwordWorkFactor = kPasswordWorkFactor;
    WriteBank(source, bankPath(), options);
    ApplicationDir = m_dir.path();
    m_db = std::make_unique<TDataModuleMain>();
    m_db->SetPasswordWorkFactor(kPasswordWorkFactor);
    DataModuleMain = m_db.get();
}

void FixtureBank::exec(const QString& sql)
{
    TConnection connection;
    connection.SetDataSource(bankPath());
    connection.SetPassword(Settings::DatabasePassword());
    connection.ExecuteDirect(sql);
}

QStringList FixtureBank::column(const QString& sql)
{
    return BankColumn(bankPath(), sql);
}

QStringList BankColumn(const QString& path, const QString& sql)
{
    TConnection connection;
    connection.SetDataSource(path);
    connection.SetPassword(Settings::DatabasePassword());
    TQuery q(connection);
    q.SetSQL(sql);
    q.Open();
    QStringList values;
    const QString first = QStringLiteral("c0");
    for (; !q.Eof(); q.Next()) {
        values << q.FieldText(first);
    }
    return values;
}

RefusedWrites::RefusedWrites(FixtureBank& bank, Cause cause)
    : m_bank(bank)
    , m_cause(cause)
{
    TConnection& own = m_bank.db().ADOConnection;
    if (m_cause == Cause::ReadOnly) {
        own.ExecuteDirect(QStringLiteral("pragma query_only = 1"));
        return;
    }
    own.SetBusyTimeout(0);
    m_other = std::make_unique<TConnection>();
    m_other->SetDataSource(m_bank.bankPath());
    m_other->SetPassword(Settings::DatabasePassword());
    m_other->ExecuteDirect(QStringLiteral("begin exclusive"));
}

RefusedWrites::~RefusedWrites()
{
    try {
        Lift();
    } catch (const std::exception&) {
        // A destructor cannot report it; the fixture's bank goes away anyway.
    }
}

void RefusedWrites::Lift()
{
    if (m_lifted) {
        return;
    }
    m_lifted = true;
    TConnection& own = m_bank.db().ADOConnection;
    if (m_cause == Cause::ReadOnly) {
        own.ExecuteDirect(QStringLiteral("pragma query_only = 0"));
        return;
    }
    m_other.reset(); // closing ends its change
    own.SetBusyTimeout(TConnection::DefaultBusyTimeoutMs);
}

void ClearGlobalLists()
{
    KeChengList.Clear();
    ZhangJieList.Clear();
    ItemList.Clear();
    KeMuList.Clear();
    XueXiLogList.Clear();
    KaoShiDaGangList.clear();
    HelpList.clear();
}

QuestionRow MakeQuestion(const QString& id, const QString& chapterId, const QString& type, int score,
                         const QString& answer)
{
    QuestionRow q;
    q.id = id;
    q.chapterId = chapterId;
    q.type = type;
    q.detail = QStringLiteral("题目 %1").arg(id);
    q.options = {QStringLiteral("选项甲"),
                 QStringLiteral("选项乙"),
                 QStringLiteral("选项丙"),
                 QStringLiteral("选项丁"),
                 QString(),
                 QString()};
    q.answer = answer;
    q.desc = QStringLiteral("解析 %1").arg(id);
    q.score = score;
    return q;
}
