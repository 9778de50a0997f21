// The data module's connection to Data/sys.mdb and the query layer under every
// store operation: opening, the errors a broken bank gives, reading columns,
// bound values, row counts, queries left open and transactions.

#include "platform/Clock.h"
#include "store/Codec.h"
#include "store/DataModule.h"
#include "store/DbError.h"
#include "store/Settings.h"
#include "tools/bankbuilder/BankWriter.h"
#include "store/Globals.h"
#include "store/Query.h"
#include "tests/support/FixtureBank.h"
#include "tests/support/NotRoot.h"
#include "tests/support/OtherProgram.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <sqlcipher/sqlite3.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <thread>
#include <tuple>

namespace {

// Sets an environment variable for one scope and puts the old state back.
class EnvironmentGuard
{
public:
    EnvironmentGuard(const char* name, const QByteArray& value)
        : m_name(name)
    {
        if (qEnvironmentVariableIsSet(name)) {
            m_old = qgetenv(name);
        }
        qputenv(name, value);
    }
    ~EnvironmentGuard()
    {
        if (m_old) {
            qputenv(m_name, *m_old);
        } else {
            qunsetenv(m_name);
        }
    }
    EnvironmentGuard(const EnvironmentGuard&) = delete;
    EnvironmentGuard& operator=(const EnvironmentGuard&) = delete;

private:
    const char* m_name;
    std::optional<QByteArray> m_old;
};

// Two courses, chapters with a name in mixed case, questions with scores and
// flags, an account row, a help row without address or flag, a history row
// with a non-numeric text and one with nothing but its id.
BankSource smallBank()
{
    BankSource s;
    s.courses = {{QStringLiteral("1"), QStringLiteral("会计基础"), QStringLiteral("http://example.invalid/1")},
                 {QStringLiteral("2"), QStringLiteral("财经法规与会计职业道德"), QString()},
                 {QStringLiteral("3"), QStringLiteral("初级会计实务"), QString()}};
    s.chapters = {{QStringLiteral("101"), QStringLiteral("第一章 总论"), QStringLiteral("1"), QStringLiteral("1")},
                  {QStringLiteral("102"), QStringLiteral("第二章 会计要素"), QStringLiteral("1"), QStringLiteral("1")}};
    QuestionRow q1 = MakeQuestion(QStringLiteral("7"), QStringLiteral("101"), QStringLiteral("1"), 3);
    q1.mark = true;
    q1.pic = QStringLiteral("q7.png");
    QuestionRow q2 = MakeQuestion(QStringLiteral("8"), QStringLiteral("101"), QStringLiteral("2"), 2);
    q2.fav = true;
    s.questions = {q1, q2};
    s.accounts = {
        {QStringLiteral("1001"), QStringLiteral("库存现金"), QStringLiteral("100101"), QStringLiteral("人民币")}};
    s.history = {{QStringLiteral("20240102030405"), QStringLiteral("12"), QStringLiteral("abc"), QStringLiteral("3"),
                  QStringLiteral("0"), QStringLiteral("00:10:00"), QStringLiteral("章节练习"), 45,
                  QStringLiteral("会计基础"), QStringLiteral("第一章 总论")}};
    return s;
}

// A case for a bank of each page size the program reads.
void addPageSizeRows()
{
    QTest::addColumn<int>("pageSize");
    QTest::newRow("written today") << TConnection::BankPageSize;
    QTest::newRow("written by the first releases") << TConnection::LegacyBankPageSize;
}

void prepareBank(FixtureBank& fx)
{
    fx.exec(QStringLiteral("insert into tabHelp(HP_NAME) values('空白')"));
    fx.exec(QStringLiteral("insert into tabTestHis(TEST_ID) values('20240101000000')"));
    fx.exec(QStringLiteral("insert into tabTestHis(TEST_ID, TEST_SCORE) values('20240103000000', 3000000000)"));
}

} // namespace

class TestDataModule : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void opensOnFirstQuery();
    void missingBank_data();
    void missingBank();
    void unreadableBank_data();
    void unreadableBank();
    void statementErrors_data();
    void statementErrors();

    void readsColumns_data();
    void readsColumns();
    void typeMismatch_data();
    void typeMismatch();
    void valuesAreJustText_data();
    void valuesAreJustText();
    void bindsIntegerAndBoolean();

    void recordCount_data();
    void recordCount();
    void openQueryIsClosedByNextUse();

    void transaction_data();
    void transaction();
    void nestedTransactionIsPartOfTheOuterOne();

    void banksOfBothPageSizesOpen_data();
    void banksOfBothPageSizesOpen();
    void finishedReadsLetOtherProgramsWrite_data();
    void finishedReadsLetOtherProgramsWrite();
    void waitsForAnotherProgramsChange_data();
    void waitsForAnotherProgramsChange();
    void errorsAUserMeetsSayWhatToDo_data();
    void errorsAUserMeetsSayWhatToDo();
    void aBankReplacedWhileOpenIsFollowed_data();
    void aBankReplacedWhileOpenIsFollowed();
    void aBankReplacedOrDeletedInASaveIsNeverTakenForKept_data();
    void aBankReplacedOrDeletedInASaveIsNeverTakenForKept();
    void aWriteProtectedBankIsWrittenOnceFreed_data();
    void aWriteProtectedBankIsWrittenOnceFreed();
    void unusableTextKeyIsRefused_data();
    void unusableTextKeyIsRefused();

private:
    // The small bank with its extra rows, built once for the cases that only
    // read; a case that writes builds its own.
    std::unique_ptr<FixtureBank> m_shared;
};

void TestDataModule::initTestCase()
{
    m_shared = std::make_unique<FixtureBank>(smallBank());
    prepareBank(*m_shared);
}

void TestDataModule::cleanupTestCase()
{
    m_shared.reset();
}

void TestDataModule::opensOnFirstQuery()
{
    // A data module of its own: the shared one may have opened already.
    ApplicationDir = m_shared->dir();
    TDataModuleMain dm;
    QVERIFY(!dm.ADOConnection.Connected());

    dm.ADOQueryM.SetSQL(QStringLiteral("select Moudle_Name from tabMoudle order by Moudle_ID"));
    QVERIFY(!dm.ADOConnection.Connected());
    dm.ADOQueryM.Open();
    QVERIFY(dm.ADOConnection.Connected());

    QStringList names;
    for (; !dm.ADOQueryM.Eof(); dm.ADOQueryM.Next()) {
        names << dm.ADOQueryM.FieldText(QStringLiteral("Moudle_Name"));
    }
    QCOMPARE(names, QStringList({"会计基础", "财经法规与会计职业道德", "初级会计实务"}));
    dm.ADOQueryM.Close();
}

void TestDataModule::missingBank_data()
{
    QTest::addColumn<bool>("withDataFolder");

    QTest::newRow("no Data folder") << false;
    QTest::newRow("Data folder without the file") << true;
}

void TestDataModule::missingBank()
{
    QFETCH(bool, withDataFolder);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    if (withDataFolder) {
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Data")));
    }
    ApplicationDir = dir.path();
    const QString bank = dir.path() + QStringLiteral("/Data/sys.mdb");

    TDataModuleMain dm;
    for (int attempt = 0; attempt < 2; ++attempt) {
        dm.ADOQueryM.SetSQL(QStringLiteral("select Moudle_Name from tabMoudle"));
        try {
            dm.ADOQueryM.Open();
            QFAIL("opened a bank that is not there");
        } catch (const EDatabaseError& e) {
            QVERIFY2(e.Message().contains(bank), qPrintable(e.Message()));
        }
        QVERIFY(!dm.ADOConnection.Connected());
    }
    // Never an empty new bank in its place.
    QVERIFY(!QFile::exists(bank));
    QCOMPARE(QDir(dir.path()).exists(QStringLiteral("Data")), withDataFolder);
}

void TestDataModule::unreadableBank_data()
{
    QTest::addColumn<QByteArray>("password");    // for the data module; empty: the default
    QTest::addColumn<QByteArray>("replacement"); // bytes written over the bank; empty: none

    QTest::newRow("wrong password") << QByteArray("别的密码") << QByteArray();
    QTest::newRow("empty password") << QByteArray("") << QByteArray();
    QTest::newRow("not a bank file") << QByteArray() << QByteArray(4096, 'x');
    QTest::newRow("empty file") << QByteArray() << QByteArray("");
}

void TestDataModule::unreadableBank()
{
    QFETCH(QByteArray, password);
    QFETCH(QByteArray, replacement);

    FixtureBank fx(smallBank());
    if (!replacement.isNull()) {
        QFile file(fx.bankPath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(replacement), replacement.size());
    }
    const QByteArray before = [&] {
        QFile file(fx.bankPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();

    {
        std::optional<EnvironmentGuard> guard;
        if (!password.isNull()) {
            guard.emplace("TRAINER_DB_PASSWORD", password);
        }
        TDataModuleMain dm;
        dm.ADOQueryM.SetSQL(QStringLiteral("select count(*) as cnt from tabMoudle"));
        try {
            dm.ADOQueryM.Open();
            QFAIL("read a bank it has no key for");
        } catch (const EDatabaseError& e) {
            QVERIFY2(e.Message().contains(fx.bankPath()), qPrintable(e.Message()));
            QVERIFY2(e.Message().contains(QStringLiteral("password")), qPrintable(e.Message()));
        }
        QVERIFY(!dm.ADOConnection.Connected());
    }

    // The file is left exactly as it was, and nothing is made beside it.
    QFile file(fx.bankPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    QCOMPARE(QDir(fx.dir() + QStringLiteral("/Data")).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("sys.mdb")});
}

void TestDataModule::banksOfBothPageSizesOpen_data()
{
    addPageSizeRows();
}

void TestDataModule::banksOfBothPageSizesOpen()
{
    QFETCH(int, pageSize);
    FixtureBank fx;
    fx.rewrite(smallBank(), pageSize);

    fx.db().GetKeChengInfo();
    QCOMPARE(KeChengList.Count(), 3);
    QCOMPARE(fx.db().ADOConnection.PageSize(), pageSize);
    // Writing keeps the bank's page size.
    fx.db().InsertTestInfo("20240301080000", "1", "0", "1", "0", "00:01:00", "章节练习", "会计基础", "第一章", 2);
    TDataModuleMain again;
    again.GetXueXiLog();
    QCOMPARE(again.ADOConnection.PageSize(), pageSize);
    QCOMPARE(XueXiLogList.Count(), 2);
}

// The login checks take only what they need of their rows, yet leave the file
// free for another program to write.
void TestDataModule::finishedReadsLetOtherProgramsWrite_data()
{
    QTest::addColumn<QString>("operation");
    QTest::newRow("ShowLogin") << "ShowLogin";
    QTest::newRow("ValidLogin") << "ValidLogin";
}

void TestDataModule::finishedReadsLetOtherProgramsWrite()
{
    QFETCH(QString, operation);
    BankSource s = smallBank();
    s.logins = {{QStringLiteral("admin"), QStringLiteral("secret")}, {QStringLiteral("admin"), QStringLiteral("x")}};
    FixtureBank fx(s);
    TDataModuleMain& dm = fx.db();
    if (operation == QLatin1String("ShowLogin")) {
        QVERIFY(dm.ShowLogin());
        QVERIFY(dm.ADOQueryM.Active());
    } else {
        // The first row matches; the second is never needed.
        QVERIFY(dm.ValidLogin(QStringLiteral("admin"), QStringLiteral("secret")));
    }

    OtherProgram other(fx.bankPath());
    QCOMPARE(other.exec("begin immediate; insert into tabHelp(HP_NAME) values('x'); commit"), SQLITE_OK);
    QCOMPARE(fx.column(QStringLiteral("select count(*) as c0 from tabHelp")), QStringList{"1"});
}

// Another program in the middle of a change: the data module waits for it
// instead of failing, so a run's write-back is not lost.
void TestDataModule::waitsForAnotherProgramsChange_data()
{
    QTest::addColumn<bool>("finishes");     // the other program ends its change while the save waits
    QTest::addColumn<bool>("ranOutBefore"); // an earlier save of the same data module gave up waiting
    QTest::newRow("the other program finishes") << true << false;
    QTest::newRow("the other program holds on") << false << false;
    // Each wait has the whole timeout, however long the waits before it lasted.
    QTest::newRow("the other program finishes, after a wait that ran out") << true << true;
}

// A save waits for another program's change, and says once that it waits;
// it gives up once the wait has lasted the busy timeout.
void TestDataModule::waitsForAnotherProgramsChange()
{
    QFETCH(bool, finishes);
    QFETCH(bool, ranOutBefore);
    FixtureBank fx(smallBank());
    TDataModuleMain& dm = fx.db();
    int waits = 0;
    dm.ADOConnection.SetWaitNotice([&waits] { ++waits; });
    const auto save = [&dm](const QString& id) {
        dm.InsertTestInfo(id, "1", "0", "1", "0", "00:01:00", "章节练习", "会计基础", "第一章", 2);
    };
    save(QStringLiteral("20240301070000"));
    QCOMPARE(waits, 0);

    auto other = std::make_unique<OtherProgram>(fx.bankPath());
    QCOMPARE(other->exec("begin immediate; insert into tabHelp(HP_NAME) values('x')"), SQLITE_OK);
    if (ranOutBefore) {
        // The same timeout for both waits: the second one still has all of it.
        dm.ADOConnection.SetBusyTimeout(1000);
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, save(QStringLiteral("20240301075900")));
    }
    std::optional<std::thread> finisher;
    if (finishes) {
        finisher.emplace([&other] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            other->exec("commit");
            other.reset();
        });
    } else {
        dm.ADOConnection.SetBusyTimeout(100);
    }
    std::optional<QString> refusal;
    try {
        save(QStringLiteral("20240301080000"));
    } catch (const EDatabaseError& e) {
        refusal = e.Text();
    }
    if (finisher) {
        finisher->join();
    }
    other.reset();
    QCOMPARE(waits, ranOutBefore ? 2 : 1);
    if (finishes) {
        QCOMPARE(refusal, std::nullopt);
        QCOMPARE(fx.column(QStringLiteral("select count(*) as c0 from tabHelp")), QStringList{"1"});
    } else {
        QCOMPARE(refusal, QStringLiteral("题库正被其他程序使用，请稍后再试。"));
    }
    QCOMPARE(fx.column(QStringLiteral("select count(*) as c0 from tabTestHis where TEST_ID = '20240301080000'")),
             QStringList{finishes ? "1" : "0"});
}

// The errors a user can meet say in Chinese what happened and what to do,
// with the engine's own words below for whoever must fix it; once the cause
// is gone, the same operation of the same data module succeeds.
void TestDataModule::errorsAUserMeetsSayWhatToDo_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("notice"); // the first line; %1 is the bank's path, %2 its folder
    QTest::addColumn<QString>("engine"); // found on the second line

    const QString readOnly = QStringLiteral("题库为只读，无法写入，请取消题库文件的只读属性后再试。");
    const QString busy = QStringLiteral("题库正被其他程序使用，请稍后再试。");
    QTest::newRow("missing bank") << "missing" << QStringLiteral("找不到题库文件：%1") << "Could not find file";
    QTest::newRow("bank moved away while open")
        << "moved" << QStringLiteral("找不到题库文件：%1") << "Could not find file";
    QTest::newRow("bank that may not be read")
        << "unreadable" << QStringLiteral("题库文件无法读取，请检查它的权限：%1") << "unable to open database file";
    QTest::newRow("wrong password") << "password" << QStringLiteral("无法读取题库文件：密码不对，或者它不是题库。")
                                    << "not a valid password";
    QTest::newRow("another program writing") << "busy" << busy << "database is locked";
    // Which key and page size fit cannot be told while the other program
    // holds the file: it is busy, never a wrong password.
    QTest::newRow("another program writing when the bank opens") << "busy at open" << busy << "database is locked";
    QTest::newRow("disk full") << "full" << QStringLiteral("磁盘已满，题库无法写入，请腾出磁盘空间后再试。")
                               << "database or disk is full";
    QTest::newRow("read-only") << "readonly" << readOnly << "readonly database";
    // The engine opens a write-protected file for reading only; once the
    // protection is gone, the next save is kept all the same.
    QTest::newRow("write-protected bank") << "write-protected" << readOnly << "readonly database";
    // The engine keeps a change in a file beside the bank: a folder where it
    // cannot make one is no missing bank.
    QTest::newRow("folder that may not be written")
        << "folder" << QStringLiteral("题库所在文件夹无法写入：%2") << "unable to open database file";
    QTest::newRow("damaged bank") << "damaged" << QStringLiteral("题库文件已损坏，请换用完好的题库。") << "malformed";
    QTest::newRow("read error") << "io" << QStringLiteral("读写题库文件时出错，请检查磁盘后再试。") << "I/O error";
    QTest::newRow("a change the bank refuses")
        << "refused" << QStringLiteral("题库内容与本程序不符，无法完成此操作，请换用完好的题库。") << "refused here";
}

void TestDataModule::errorsAUserMeetsSayWhatToDo()
{
    QFETCH(QString, fault);
    QFETCH(QString, notice);
    QFETCH(QString, engine);

    FixtureBank fx(smallBank());
    const QString away = fx.bankPath() + QStringLiteral(".away");
    const QString folder = fx.dir() + QStringLiteral("/Data");
    const QString journal = fx.bankPath() + QStringLiteral("-journal");
    const QFile::Permissions readWrite = QFile::ReadOwner | QFile::WriteOwner;
    const QFile::Permissions folderOpen = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    // Damage in the middle of the history table's first page, which the save reads.
    const qint64 damageAt =
        (fx.column(QStringLiteral("select rootpage as c0 from sqlite_master where name = 'tabTestHis'"))
             .value(0)
             .toInt()
         - 1)
            * TConnection::BankPageSize
        + TConnection::BankPageSize / 2;
    QByteArray undamaged;
    const bool protection = fault == QLatin1String("unreadable") || fault == QLatin1String("write-protected")
                            || fault == QLatin1String("folder");
    std::optional<NotRoot> user;
    if (protection) {
        user.emplace(fx.dir());
    }
    TDataModuleMain dm;
    dm.ADOConnection.SetBusyTimeout(0);
    std::unique_ptr<OtherProgram> other;
    QString course = QStringLiteral("会计基础");
    if (fault == QLatin1String("missing")) {
        QVERIFY(QFile::rename(fx.bankPath(), away));
    } else if (fault == QLatin1String("moved")) {
        dm.GetKeChengInfo();
        QVERIFY(QFile::rename(fx.bankPath(), away));
    } else if (fault == QLatin1String("unreadable")) {
        QVERIFY(QFile::setPermissions(fx.bankPath(), {}));
    } else if (fault == QLatin1String("write-protected")) {
        QVERIFY(QFile::setPermissions(fx.bankPath(), QFile::ReadOwner));
    } else if (fault == QLatin1String("folder")) {
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    } else if (fault == QLatin1String("damaged")) {
        QFile file(fx.bankPath());
        QVERIFY(file.open(QIODevice::ReadWrite) && file.seek(damageAt));
        undamaged = file.read(64);
        QVERIFY(file.seek(damageAt));
        QCOMPARE(file.write(QByteArray(64, 'Z')), 64);
    } else if (fault == QLatin1String("io")) {
        // The engine reads a journal left beside the bank before it trusts the
        // bank; one it cannot read is an error of the disk.
        QVERIFY(QDir().mkdir(journal));
    } else if (fault == QLatin1String("busy at open")) {
        other = std::make_unique<OtherProgram>(fx.bankPath());
        QCOMPARE(other->exec("begin exclusive"), SQLITE_OK);
    } else if (fault == QLatin1String("password")) {
        dm.ADOConnection.SetPassword(QStringLiteral("别的密码"));
    } else if (fault == QLatin1String("busy")) {
        other = std::make_unique<OtherProgram>(fx.bankPath());
        QCOMPARE(other->exec("begin immediate"), SQLITE_OK);
    } else if (fault == QLatin1String("full")) {
        // The file may not grow, and the row needs pages of its own.
        dm.ADOConnection.ExecuteDirect(QStringLiteral("pragma max_page_count = 1"));
        course = QString(20000, QChar(u'账'));
    } else if (fault == QLatin1String("readonly")) {
        dm.ADOConnection.ExecuteDirect(QStringLiteral("pragma query_only = 1"));
    } else {
        fx.exec(QStringLiteral("create trigger refuse before insert on tabTestHis "
                               "begin select raise(abort, 'refused here'); end"));
    }
    const auto save = [&] {
        dm.InsertTestInfo("20240301080000", "1", "0", "1", "0", "00:01:00", "章节练习", course, "第一章", 2);
    };

    try {
        save();
        QFAIL("saved in spite of the fault");
    } catch (const EDatabaseError& e) {
        const QStringList lines = e.Message().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0],
                 QString(notice).replace(QStringLiteral("%1"), fx.bankPath()).replace(QStringLiteral("%2"), folder));
        QVERIFY2(lines[1].contains(engine), qPrintable(lines[1]));
    }

    if (fault == QLatin1String("missing") || fault == QLatin1String("moved")) {
        QVERIFY(QFile::rename(away, fx.bankPath()));
    } else if (fault == QLatin1String("unreadable") || fault == QLatin1String("write-protected")) {
        QVERIFY(QFile::setPermissions(fx.bankPath(), readWrite));
    } else if (fault == QLatin1String("folder")) {
        QVERIFY(QFile::setPermissions(folder, folderOpen));
    } else if (fault == QLatin1String("damaged")) {
        QFile file(fx.bankPath());
        QVERIFY(file.open(QIODevice::ReadWrite) && file.seek(damageAt));
        QCOMPARE(file.write(undamaged), 64);
    } else if (fault == QLatin1String("io")) {
        QVERIFY(QDir().rmdir(journal));
    } else if (fault == QLatin1String("password")) {
        dm.ADOConnection.SetPassword(Settings::DatabasePassword());
    } else if (fault == QLatin1String("busy") || fault == QLatin1String("busy at open")) {
        QCOMPARE(other->exec("rollback"), SQLITE_OK);
    } else if (fault == QLatin1String("full")) {
        dm.ADOConnection.ExecuteDirect(QStringLiteral("pragma max_page_count = 1000000"));
    } else if (fault == QLatin1String("readonly")) {
        dm.ADOConnection.ExecuteDirect(QStringLiteral("pragma query_only = 0"));
    } else {
        fx.exec(QStringLiteral("drop trigger refuse"));
    }
    const QString row = QStringLiteral("select count(*) as c0 from tabTestHis where TEST_ID = '20240301080000'");
    QCOMPARE(fx.column(row), QStringList{"0"});
    save();
    QCOMPARE(fx.column(row), QStringList{"1"});
}

void TestDataModule::aBankReplacedWhileOpenIsFollowed_data()
{
    QTest::addColumn<QString>("when"); // what the data module does after the bank was replaced

    QTest::newRow("a run's end stored") << "save";
    QTest::newRow("the history read") << "read";
    QTest::newRow("in the middle of a change") << "in a change";
}

// A tool that syncs or backs up files writes a copy of the bank and renames it
// over the bank while the program holds it. What the program reads and
// writes afterwards is the file now at the path.
void TestDataModule::aBankReplacedWhileOpenIsFollowed()
{
    QFETCH(QString, when);
    FixtureBank fx(smallBank());
    TDataModuleMain& dm = fx.db();
    dm.GetXueXiLog();
    QCOMPARE(XueXiLogList.Count(), 1);

    const QString copy = fx.bankPath() + QStringLiteral(".sync");
    QVERIFY(QFile::copy(fx.bankPath(), copy));
    std::optional<TTransaction> change;
    if (when == QLatin1String("in a change")) {
        // The change holds the file it began on: the engine refuses it.
        change.emplace(dm.ADOConnection);
    }
    {
        TConnection other;
        other.SetDataSource(copy);
        other.SetPassword(Settings::DatabasePassword());
        other.ExecuteDirect(QStringLiteral("insert into tabTestHis(TEST_ID) values('20240105000000')"));
    }
    QCOMPARE(std::rename(QFile::encodeName(copy).constData(), QFile::encodeName(fx.bankPath()).constData()), 0);

    const auto save = [&] {
        dm.SavePracticeRun("20240301080000", "1", "0", "1", "0", "00:01:00", "章节练习", "会计基础", "第一章", 2,
                           TDataModuleMain::RunRow::Claim);
    };
    if (when == QLatin1String("read")) {
        dm.GetXueXiLog();
        QCOMPARE(XueXiLogList.Count(), 2);
        return;
    }
    if (change) {
        try {
            save();
            QFAIL("kept a change to a file no longer at the bank's path");
        } catch (const EDatabaseError& e) {
            QCOMPARE(e.Text(), QStringLiteral("题库文件在本程序运行时被移走或替换，请再试一次。"));
        }
        change.reset();
    }
    save();
    QCOMPARE(fx.column(QStringLiteral("select TEST_ID as c0 from tabTestHis order by TEST_ID")),
             QStringList({"20240102030405", "20240105000000", "20240301080000"}));
}

namespace {

// Replaces or deletes the bank file once, at one moment of a save, from
// inside the engine as the save runs: as the first statement whose text
// begins with the given one starts ("starts") or ends ("ends"), or as the
// engine commits ("commits": its commit hook, before it writes the bank).
class FileFaultInASave
{
public:
    FileFaultInASave(const QString& event, const QString& statement)
        : m_event(event)
        , m_statement(statement.toUtf8())
    {
    }

    // The engine calls this object for as long as the handle lives.
    void install(sqlite3* db, std::function<bool()> fault)
    {
        m_fault = std::move(fault);
        if (m_event == QLatin1String("commits")) {
            sqlite3_commit_hook(db, &FileFaultInASave::onCommit, this);
        } else {
            sqlite3_trace_v2(db, m_event == QLatin1String("starts") ? SQLITE_TRACE_STMT : SQLITE_TRACE_PROFILE,
                             &FileFaultInASave::onTrace, this);
        }
    }
    // Whether the fault happened, and the file operations it took went through.
    bool done() const { return m_done; }

private:
    void fire()
    {
        if (!m_fired) {
            m_fired = true;
            m_done = m_fault();
        }
    }
    static int onTrace(unsigned, void* self, void* statement, void*)
    {
        auto* fault = static_cast<FileFaultInASave*>(self);
        const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
        if (sql && QByteArray(sql).startsWith(fault->m_statement)) {
            fault->fire();
        }
        return 0;
    }
    static int onCommit(void* self)
    {
        static_cast<FileFaultInASave*>(self)->fire();
        return 0; // the commit goes on
    }

    QString m_event;
    QByteArray m_statement;
    std::function<bool()> m_fault;
    bool m_fired = false;
    bool m_done = false;
};

} // namespace

void TestDataModule::aBankReplacedOrDeletedInASaveIsNeverTakenForKept_data()
{
    QTest::addColumn<QString>("save");      // "practice run" (SavePracticeRun) or "exam" (ClaimTestInfo)
    QTest::addColumn<QString>("fault");     // what becomes of the bank file
    QTest::addColumn<QString>("event");     // when: see FileFaultInASave
    QTest::addColumn<QString>("statement"); // of the event
    QTest::addColumn<bool>("committed");    // the change went into the file that left the path
    QTest::addColumn<bool>("again");        // the refused run is stored again, else another run after it

    struct Moment
    {
        const char* name;
        const char* event;
        const char* statement;
        bool committed;
    };
    const Moment practiceRun[] = {
        {"after the first write", "ends", "insert into tabTestHis", false},
        {"at a middle statement", "starts", "update tabItem", false},
        {"after the last write", "ends", "insert into  tabErrItemHisLog", false},
        {"during the commit", "commits", "", true},
        {"after the commit", "ends", "commit", true},
    };
    const Moment exam[] = {
        {"during the commit", "commits", "", true},
        {"after the commit", "ends", "commit", true},
    };
    const auto addRow = [](const char* save, const char* fault, const Moment& m, bool again) {
        QTest::addRow("%s, %s, %s%s", save, fault, m.name, again ? "" : ", then another run")
            << save << fault << m.event << m.statement << m.committed << again;
    };
    for (const char* fault : {"copy of itself", "older copy", "deleted"}) {
        for (const Moment& m : practiceRun) {
            addRow("practice run", fault, m, true);
        }
        for (const Moment& m : exam) {
            addRow("exam", fault, m, true);
        }
    }
    // The run is left without saving, while the file now at the path holds
    // the row its commit wrote: that row is no other run's to take.
    addRow("practice run", "copy of itself", practiceRun[4], false);
}

// A sync or backup tool renames a copy of the bank (of itself, or an older
// one) over it, or the bank is deleted, while a run's end is being saved. The
// save is told as kept only when the file at the path holds it; a refused one
// tried again is kept there once, with its flags and wrong-answer log.
void TestDataModule::aBankReplacedOrDeletedInASaveIsNeverTakenForKept()
{
    QFETCH(QString, save);
    QFETCH(QString, fault);
    QFETCH(QString, event);
    QFETCH(QString, statement);
    QFETCH(bool, committed);
    QFETCH(bool, again);
    const bool exam = save == QLatin1String("exam");
    const bool deleted = fault == QLatin1String("deleted");

    // Made before the fixture, so that it outlives the data module's handle.
    FileFaultInASave inTheSave(event, statement);
    BankSource s;
    s.courses = {{QStringLiteral("1"), QStringLiteral("会计基础"), QString()}};
    s.chapters = {{QStringLiteral("103"), QStringLiteral("第三章"), QStringLiteral("1"), QStringLiteral("1")}};
    s.questions = {MakeQuestion(QStringLiteral("a"), QStringLiteral("103"), QStringLiteral("1")),
                   MakeQuestion(QStringLiteral("b"), QStringLiteral("103"), QStringLiteral("1"))};
    FixtureBank fx(s);
    TDataModuleMain& dm = fx.db();
    Clock::SetNow(QDateTime(QDate(2024, 3, 15), QTime(10, 5)));
    const auto clock = qScopeGuard([] { Clock::SetNow(QDateTime()); });

    const QString path = fx.bankPath();
    const QString gone = path + QStringLiteral(".gone"); // the file that left the path
    const QString older = path + QStringLiteral(".older");
    // The backup is older than the bank by a run stored since.
    QVERIFY(QFile::copy(path, older));
    fx.exec(QStringLiteral("insert into tabTestHis(TEST_ID) values('20240314090000')"));

    // The practice run flags question a and answers it wrongly (the exam
    // stores its history row only).
    for (const auto& [id, answer, score] : {std::tuple{"a", "B", 0}, std::tuple{"b", "A", 100}}) {
        const QString key = QString::fromUtf8(id);
        auto item = std::make_unique<TItem>();
        item->ItemID = key;
        item->ItemFav = key == QLatin1String("a");
        item->UserAnswer = QString::fromUtf8(answer);
        item->UserScore = score;
        ItemList.Add(key, std::move(item));
    }
    const QString runId = QStringLiteral("20240315100000");
    // As the run windows store a run's end, and store it again when it was refused.
    const auto store = [&](const QString& id, const QString& time) {
        if (exam) {
            return dm.ClaimTestInfo(id, "1", "1", "2", "0", time, "模拟考试", "会计基础", "第三章", 1);
        }
        return dm.SavePracticeRun(id, "1", "1", "2", "0", time, "章节练习", "会计基础", "第三章", 1,
                                  TDataModuleMain::RunRow::Claim);
    };
    const auto refusal = [&](const QString& time) -> std::optional<QString> {
        try {
            store(runId, time);
        } catch (const EDatabaseError& e) {
            return e.Text();
        }
        return std::nullopt;
    };
    const QString expected = deleted ? QStringLiteral("找不到题库文件：%1").arg(path)
                                     : QStringLiteral("题库文件在本程序运行时被移走或替换，请再试一次。");
    const QString run = QStringLiteral("select TEST_ID || ' ' || TEST_TIME as c0 from tabTestHis "
                                       "where TEST_ZhangJie = '第三章'");

    inTheSave.install(dm.ADOConnection.Handle(), [&] {
        const QByteArray bank = QFile::encodeName(path);
        if (::link(bank.constData(), QFile::encodeName(gone).constData()) != 0) {
            return false;
        }
        if (deleted) {
            return ::unlink(bank.constData()) == 0;
        }
        QString copy = older;
        if (fault == QLatin1String("copy of itself")) {
            copy = path + QStringLiteral(".copy");
            if (!QFile::copy(path, copy)) {
                return false;
            }
        }
        return std::rename(QFile::encodeName(copy).constData(), bank.constData()) == 0;
    });
    QCOMPARE(refusal(QStringLiteral("00:05:00")), expected);
    QVERIFY(inTheSave.done());
    // Undone, unless the commit had begun when the file left the path.
    QCOMPARE(BankColumn(gone, run), committed ? QStringList{runId + QStringLiteral(" 00:05:00")} : QStringList());

    if (deleted) {
        QCOMPARE(refusal(QStringLiteral("00:05:05")), expected);
        // Put back from the wastebasket, with whatever it holds.
        QVERIFY(QFile::rename(gone, path));
    }
    if (!again) {
        const QString nextRun = QStringLiteral("20240315103000");
        QCOMPARE(store(nextRun, QStringLiteral("00:02:00")), nextRun);
        QCOMPARE(fx.column(run),
                 (QStringList{runId + QStringLiteral(" 00:05:00"), nextRun + QStringLiteral(" 00:02:00")}));
        return;
    }
    QCOMPARE(store(runId, QStringLiteral("00:05:10")), runId);
    QCOMPARE(fx.column(run), QStringList{runId + QStringLiteral(" 00:05:10")});
    if (!exam) {
        QCOMPARE(fx.column(QStringLiteral("select ERR_DATE || ' ' || ERR_I_ID as c0 from tabErrItemHisLog")),
                 QStringList{QStringLiteral("20240315 a")});
        QCOMPARE(fx.column(QStringLiteral("select I_FAV as c0 from tabItem where I_ID = 'a'")), QStringList{"1"});
    }
    // Kept for good: another run started in the same second, with the same
    // results, claims a row of its own.
    QCOMPARE(store(runId, QStringLiteral("00:05:10")), QStringLiteral("20240315100001"));
}

void TestDataModule::aWriteProtectedBankIsWrittenOnceFreed_data()
{
    QTest::addColumn<bool>("single");  // one statement, else a transaction
    QTest::addColumn<QString>("rows"); // in the history afterwards
    QTest::newRow("a change in a transaction") << false << "2";
    QTest::newRow("a single statement") << true << "0";
}

// The bank was write-protected when it was opened: each change is refused
// while it stays so, and the first one tried after the protection is gone is
// kept, with statements compiled for the bank as it was opened before.
void TestDataModule::aWriteProtectedBankIsWrittenOnceFreed()
{
    QFETCH(bool, single);
    QFETCH(QString, rows);
    FixtureBank fx(smallBank());
    NotRoot user(fx.dir());
    QVERIFY(QFile::setPermissions(fx.bankPath(), QFile::ReadOwner));
    TDataModuleMain dm;
    QVERIFY(dm.BankReadOnly());
    const auto change = [&] {
        if (single) {
            dm.DeleteXueXiLog();
        } else {
            dm.InsertTestInfo("20240301080000", "1", "0", "1", "0", "00:01:00", "章节练习", "会计基础", "第一章", 2);
        }
    };
    const QString history = QStringLiteral("select count(*) as c0 from tabTestHis");
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, change());
    QCOMPARE(fx.column(history), QStringList{"1"});

    QVERIFY(QFile::setPermissions(fx.bankPath(), QFile::ReadOwner | QFile::WriteOwner));
    change();
    QCOMPARE(fx.column(history), QStringList{rows});
    QVERIFY(!dm.BankReadOnly());
}

// A text key the stored form cannot use is refused where it is read, not
// turned into a bank or a data module that reads question texts as hex.
void TestDataModule::unusableTextKeyIsRefused_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("beyond U+00FF") << QStringLiteral("HoPd\u20ACKa");
    QTest::newRow("CJK") << QStringLiteral("题库密钥");
}

void TestDataModule::unusableTextKeyIsRefused()
{
    QFETCH(QString, key);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sys.mdb"));
    BankWriteOptions options;
    options.textKey = key;
    try {
        WriteBank(smallBank(), path, options);
        QFAIL("a bank was written with the key");
    } catch (const ESettingError& e) {
        QVERIFY2(e.Message().contains(QStringLiteral("U+")), qPrintable(e.Message()));
    }
    QVERIFY(!QFile::exists(path));

    EnvironmentGuard guard("TRAINER_TEXT_KEY", key.toUtf8());
    QVERIFY_THROWS_EXCEPTION(ESettingError, Settings::QuestionTextKey());
    QVERIFY_THROWS_EXCEPTION(ESettingError, TDataModuleMain());
    // The codec itself refuses it too.
    QVERIFY_THROWS_EXCEPTION(EConvertError, EncryptString(QStringLiteral("QUJD"), key));
    QVERIFY_THROWS_EXCEPTION(EConvertError, UnEncryptString(QStringLiteral("00112233"), key));
}

void TestDataModule::statementErrors_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("execute"); // ExecSQL instead of Open
    QTest::addColumn<QString>("mentions");

    QTest::newRow("missing table") << QStringLiteral("select HP_NAME, HP_URL from tabHelp") << false
                                   << QStringLiteral("tabHelp");
    QTest::newRow("missing column") << QStringLiteral("select HP_NOPE from tabKaoShiZhiNan") << false
                                    << QStringLiteral("HP_NOPE");
    QTest::newRow("missing table, executed")
        << QStringLiteral("delete from tabHelp") << true << QStringLiteral("tabHelp");
    QTest::newRow("parameter never set") << QStringLiteral("select Z_Name from tabZhangJie where M_ID = :MID") << false
                                         << QStringLiteral("MID");
    QTest::newRow("statement without rows opened")
        << QStringLiteral("update tabMoudle set Moudle_Name = 'x'") << false << QStringLiteral("no rows");
}

void TestDataModule::statementErrors()
{
    QFETCH(QString, sql);
    QFETCH(bool, execute);
    QFETCH(QString, mentions);

    FixtureBank fx(smallBank());
    fx.exec(QStringLiteral("drop table tabHelp"));
    TQuery& q = fx.db().ADOQueryM;
    q.SetSQL(sql);
    try {
        if (execute) {
            q.ExecSQL();
        } else {
            q.Open();
        }
        QFAIL("the statement ran");
    } catch (const EDatabaseError& e) {
        QVERIFY2(e.Message().contains(sql), qPrintable(e.Message()));
        QVERIFY2(e.Message().contains(mentions, Qt::CaseInsensitive), qPrintable(e.Message()));
    }
    q.Close();
    // Nothing was changed on the way.
    QCOMPARE(fx.column(QStringLiteral("select Moudle_Name as c0 from tabMoudle where Moudle_ID = '1'")),
             QStringList({"会计基础"}));

    // After the failure the same query serves the next statement.
    q.SetSQL(QStringLiteral("select count(*) as cnt from tabMoudle"));
    q.Open();
    QCOMPARE(q.FieldInt(QStringLiteral("cnt")), 3);
    q.Close();
}

void TestDataModule::readsColumns_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("expected"); // its type says how the column is read

    const QString item7 = QStringLiteral("select I_ID, I_SCORE, I_MARK, I_FAV, I_PIC from tabItem where I_ID = '7'");
    QTest::newRow("text") << item7 << QStringLiteral("I_PIC") << QVariant(QStringLiteral("q7.png"));
    QTest::newRow("integer") << item7 << QStringLiteral("I_SCORE") << QVariant(3);
    QTest::newRow("integer as text") << item7 << QStringLiteral("I_SCORE") << QVariant(QStringLiteral("3"));
    QTest::newRow("Boolean true") << item7 << QStringLiteral("I_MARK") << QVariant(true);
    QTest::newRow("Boolean false") << item7 << QStringLiteral("I_FAV") << QVariant(false);
    QTest::newRow("name in another case") << QStringLiteral("select Z_Name from tabZhangJie where Z_ID = '102'")
                                          << QStringLiteral("Z_NAME") << QVariant(QStringLiteral("第二章 会计要素"));
    QTest::newRow("lower-case name") << item7 << QStringLiteral("i_pic") << QVariant(QStringLiteral("q7.png"));
    QTest::newRow("numeric text as integer")
        << QStringLiteral("select TEST_TRUE from tabTestHis where TEST_ID = '20240102030405'")
        << QStringLiteral("TEST_TRUE") << QVariant(12);

    const QString blankHelp = QStringLiteral("select HP_NAME, HP_URL, HP_TYPE from tabHelp");
    const QString bareHistory = QStringLiteral("select * from tabTestHis where TEST_ID = '20240101000000'");
    QTest::newRow("NULL as text") << blankHelp << QStringLiteral("HP_URL") << QVariant(QString());
    QTest::newRow("NULL as Boolean") << blankHelp << QStringLiteral("HP_TYPE") << QVariant(false);
    QTest::newRow("NULL as integer") << bareHistory << QStringLiteral("TEST_SCORE") << QVariant(0);
    QTest::newRow("NULL integer as text") << bareHistory << QStringLiteral("TEST_SCORE") << QVariant(QString());
}

void TestDataModule::readsColumns()
{
    QFETCH(QString, sql);
    QFETCH(QString, field);
    QFETCH(QVariant, expected);

    TQuery& q = m_shared->db().ADOQueryM;
    q.SetSQL(sql);
    q.Open();
    QVERIFY(!q.Eof());
    switch (expected.typeId()) {
    case QMetaType::Int: QCOMPARE(q.FieldInt(field), expected.toInt()); break;
    case QMetaType::Bool: QCOMPARE(q.FieldBool(field), expected.toBool()); break;
    default: QCOMPARE(q.FieldText(field), expected.toString()); break;
    }
    q.Close();
}

void TestDataModule::typeMismatch_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("asBoolean"); // else as integer

    const QString history =
        QStringLiteral("select TEST_FALSE, TEST_TIME from tabTestHis where TEST_ID = '20240102030405'");
    QTest::newRow("letters as integer") << history << QStringLiteral("TEST_FALSE") << false;
    QTest::newRow("time as integer") << history << QStringLiteral("TEST_TIME") << false;
    QTest::newRow("letters as Boolean") << history << QStringLiteral("TEST_FALSE") << true;
    QTest::newRow("beyond 32 bits") << QStringLiteral(
        "select TEST_SCORE from tabTestHis where TEST_ID = '20240103000000'")
                                    << QStringLiteral("TEST_SCORE") << false;
    QTest::newRow("unknown field") << history << QStringLiteral("TEST_NOPE") << false;
}

void TestDataModule::typeMismatch()
{
    QFETCH(QString, sql);
    QFETCH(QString, field);
    QFETCH(bool, asBoolean);

    TQuery& q = m_shared->db().ADOQueryM;
    q.SetSQL(sql);
    q.Open();
    QVERIFY(!q.Eof());
    try {
        if (asBoolean) {
            q.FieldBool(field);
        } else {
            q.FieldInt(field);
        }
        QFAIL("the value was read");
    } catch (const EDatabaseError& e) {
        QVERIFY2(e.Message().contains(field), qPrintable(e.Message()));
    }
    q.Close();
}

void TestDataModule::valuesAreJustText_data()
{
    QTest::addColumn<QString>("value");

    QTest::newRow("quote trick") << QStringLiteral("x' or '1'='1");
    QTest::newRow("statement inside") << QStringLiteral("'; delete from tabKeMu; --");
    QTest::newRow("percent and underscore") << QStringLiteral("%_%");
    QTest::newRow("double quotes") << QStringLiteral("\"人民币\"");
    QTest::newRow("colon name") << QStringLiteral(":CNAME");
    QTest::newRow("chinese with quote") << QStringLiteral("银行存款'");
}

void TestDataModule::valuesAreJustText()
{
    QFETCH(QString, value);

    FixtureBank fx(smallBank());
    TQuery& q = fx.db().ADOQueryM;
    const QString select = QStringLiteral("select C_NAME from tabKeMu where C_NAME = :CNAME");

    // No row matches the value; a value read as SQL would match them all.
    q.SetSQL(select);
    q.SetParamText(QStringLiteral("CNAME"), value);
    q.Open();
    QVERIFY(q.Eof());

    q.SetSQL(
        QStringLiteral("insert into tabKeMu(P_ID, P_NAME, C_ID, C_NAME) values('1002', '银行存款', '100201', :CNAME)"));
    q.SetParamText(QStringLiteral("CNAME"), value);
    QCOMPARE(q.ExecSQL(), 1);

    q.SetSQL(select);
    q.SetParamText(QStringLiteral("CNAME"), value);
    q.Open();
    QVERIFY(!q.Eof());
    QCOMPARE(q.FieldText(QStringLiteral("C_NAME")), value);
    q.Next();
    QVERIFY(q.Eof());
    q.Close();

    QCOMPARE(fx.column(QStringLiteral("select count(*) as c0 from tabKeMu")), QStringList({"2"}));
}

void TestDataModule::bindsIntegerAndBoolean()
{
    TQuery& q = m_shared->db().ADOQueryM;
    q.SetSQL(QStringLiteral("select I_ID from tabItem where I_FAV = :FAV and I_SCORE >= :SCORE order by I_ID"));

    const auto ids = [&q](bool fav, qint32 score) {
        q.Close();
        // Parameters survive a Close; set again, the last value counts.
        q.SetParamBool(QStringLiteral("FAV"), !fav);
        q.SetParamBool(QStringLiteral("FAV"), fav);
        q.SetParamInt(QStringLiteral("SCORE"), score);
        q.Open();
        QStringList found;
        for (; !q.Eof(); q.Next()) {
            found << q.FieldText(QStringLiteral("I_ID"));
        }
        return found;
    };
    QCOMPARE(ids(true, 0), QStringList({"8"}));
    QCOMPARE(ids(false, 3), QStringList({"7"}));
    QCOMPARE(ids(false, 4), QStringList());
    q.Close();

    // A row id past 32 bits is bound whole and as an integer, so it compares
    // with a column's row id as a number.
    q.SetSQL(QStringLiteral("select count(*) as N from tabItem where typeof(:ROW) = 'integer' and :ROW = 4294967297"));
    q.SetParamInt64(QStringLiteral("ROW"), 4294967297LL);
    q.Open();
    QCOMPARE(q.FieldInt(QStringLiteral("N")), 2);
    q.Close();
}

void TestDataModule::recordCount_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("minId"); // bound to :ID when not empty
    QTest::addColumn<int>("count");

    QTest::newRow("all rows") << QStringLiteral("select Moudle_ID from tabMoudle order by Moudle_ID") << QString() << 3;
    QTest::newRow("with a parameter") << QStringLiteral(
        "select Moudle_ID from tabMoudle where Moudle_ID >= :ID order by Moudle_ID")
                                      << QStringLiteral("2") << 2;
    QTest::newRow("no rows") << QStringLiteral("select Moudle_ID from tabMoudle where Moudle_ID >= :ID")
                             << QStringLiteral("9") << 0;
    QTest::newRow("ends in a semicolon") << QStringLiteral("select Moudle_ID from tabMoudle order by Moudle_ID;")
                                         << QString() << 3;
    QTest::newRow("ends in a comment") << QStringLiteral("select Moudle_ID from tabMoudle order by Moudle_ID -- by id")
                                       << QString() << 3;
    QTest::newRow("grouped") << QStringLiteral(
        "select M_ID as Moudle_ID, count(*) as cnt from tabZhangJie group by M_ID")
                             << QString() << 1;
}

void TestDataModule::recordCount()
{
    QFETCH(QString, sql);
    QFETCH(QString, minId);
    QFETCH(int, count);

    TQuery& q = m_shared->db().ADOQueryM;
    const QString id = QStringLiteral("Moudle_ID");
    q.SetSQL(sql);
    if (!minId.isEmpty()) {
        q.SetParamText(QStringLiteral("ID"), minId);
    }
    q.Open();
    if (count > 1) {
        q.Next();
    }
    const QString current = q.Eof() ? QString() : q.FieldText(id);
    QCOMPARE(q.RecordCount(), count);
    // Counting leaves the read where it was.
    QCOMPARE(q.Eof(), count == 0);
    if (!q.Eof()) {
        QCOMPARE(q.FieldText(id), current);
        q.Next();
        QCOMPARE(q.Eof(), count <= 2);
    }
    q.Close();
}

void TestDataModule::openQueryIsClosedByNextUse()
{
    FixtureBank fx(smallBank());
    TQuery& q = fx.db().ADOQueryM;

    // Left open on its first row, as the login queries leave it.
    q.SetSQL(QStringLiteral("select Moudle_ID from tabMoudle order by Moudle_ID"));
    q.Open();
    q.Next();
    QCOMPARE(q.FieldText(QStringLiteral("Moudle_ID")), QStringLiteral("2"));

    // Opening again starts from the first row.
    q.Open();
    QCOMPARE(q.FieldText(QStringLiteral("Moudle_ID")), QStringLiteral("1"));

    // A read in progress holds the file; the next statement lets it go, so
    // that another connection (here the fixture's) can write.
    q.SetSQL(QStringLiteral("select Z_Name from tabZhangJie where M_ID = :MID"));
    QVERIFY(!q.Active());
    fx.exec(QStringLiteral("update tabItem set I_FAV = 1 where I_ID = '7'"));

    q.SetParamText(QStringLiteral("MID"), QStringLiteral("1"));
    q.Open();
    QVERIFY(!q.Eof());
    QVERIFY(q.Active());

    // The other query of the module shares the connection and runs meanwhile.
    TQuery& sub = fx.db().ADOQuerySub;
    sub.SetSQL(QStringLiteral("update tabItem set I_FAV = :FAV where I_ID = :ID"));
    sub.SetParamBool(QStringLiteral("FAV"), false);
    sub.SetParamText(QStringLiteral("ID"), QStringLiteral("7"));
    QCOMPARE(sub.ExecSQL(), 1);
    QVERIFY(!sub.Active());
    q.Close();

    QCOMPARE(fx.column(QStringLiteral("select I_FAV as c0 from tabItem where I_ID = '7'")), QStringList({"0"}));
}

void TestDataModule::transaction_data()
{
    QTest::addColumn<bool>("failSecond"); // the second write breaks the primary key
    QTest::addColumn<bool>("commit");
    QTest::addColumn<QStringList>("names"); // course names afterwards, by id

    const QStringList untouched = {"会计基础", "财经法规与会计职业道德", "初级会计实务"};
    QTest::newRow("failed write rolls back") << true << false << untouched;
    QTest::newRow("not committed rolls back") << false << false << untouched;
    QTest::newRow("committed") << false << true
                               << QStringList(
                                      {"基础会计（新）", "财经法规与会计职业道德", "初级会计实务", "经济法基础"});
}

void TestDataModule::transaction()
{
    QFETCH(bool, failSecond);
    QFETCH(bool, commit);
    QFETCH(QStringList, names);

    FixtureBank fx(smallBank());
    TDataModuleMain& dm = fx.db();
    TQuery& q = dm.ADOQueryM;
    try {
        TTransaction transaction(dm.ADOConnection);
        q.SetSQL(QStringLiteral("update tabMoudle set Moudle_Name = :NAME where Moudle_ID = '1'"));
        q.SetParamText(QStringLiteral("NAME"), QStringLiteral("基础会计（新）"));
        QCOMPARE(q.ExecSQL(), 1);
        q.SetSQL(QStringLiteral("insert into tabMoudle(Moudle_ID, Moudle_Name) values(:ID, :NAME)"));
        q.SetParamText(QStringLiteral("ID"), failSecond ? QStringLiteral("2") : QStringLiteral("4"));
        q.SetParamText(QStringLiteral("NAME"), QStringLiteral("经济法基础"));
        q.ExecSQL();
        QVERIFY(!failSecond);
        if (commit) {
            transaction.Commit();
        }
    } catch (const EDatabaseError& e) {
        QVERIFY2(failSecond, qPrintable(e.Message()));
    }

    QCOMPARE(fx.column(QStringLiteral("select Moudle_Name as c0 from tabMoudle order by Moudle_ID")), names);

    // The connection is out of the transaction: a plain write afterwards stays.
    q.SetSQL(QStringLiteral("update tabMoudle set Moudle_DocUrl = :URL where Moudle_ID = '3'"));
    q.SetParamText(QStringLiteral("URL"), QStringLiteral("guide.html"));
    QCOMPARE(q.ExecSQL(), 1);
    QCOMPARE(fx.column(QStringLiteral("select Moudle_DocUrl as c0 from tabMoudle where Moudle_ID = '3'")),
             QStringList({"guide.html"}));
}

void TestDataModule::nestedTransactionIsPartOfTheOuterOne()
{
    FixtureBank fx(smallBank());
    TDataModuleMain& dm = fx.db();
    TQuery& q = dm.ADOQueryM;
    auto rename = [&](const QString& id, const QString& name) {
        q.SetSQL(QStringLiteral("update tabMoudle set Moudle_Name = :NAME where Moudle_ID = :ID"));
        q.SetParamText(QStringLiteral("NAME"), name);
        q.SetParamText(QStringLiteral("ID"), id);
        q.ExecSQL();
    };
    {
        TTransaction outer(dm.ADOConnection);
        rename(QStringLiteral("1"), QStringLiteral("甲"));
        {
            TTransaction inner(dm.ADOConnection);
            rename(QStringLiteral("2"), QStringLiteral("乙"));
            inner.Commit();
        }
        {
            TTransaction dropped(dm.ADOConnection);
            rename(QStringLiteral("3"), QStringLiteral("丙"));
        } // not committed: only this part is undone
        QCOMPARE(fx.column(QStringLiteral("select Moudle_Name as c0 from tabMoudle order by Moudle_ID")),
                 QStringList({"会计基础", "财经法规与会计职业道德", "初级会计实务"}));
        outer.Commit();
    }
    QCOMPARE(fx.column(QStringLiteral("select Moudle_Name as c0 from tabMoudle order by Moudle_ID")),
             QStringList({"甲", "乙", "初级会计实务"}));
}

QTEST_GUILESS_MAIN(TestDataModule)
#include "tst_datamodule.moc"
