// A save cut short (the program killed in it, a power cut) leaves the
// engine's journal beside the bank. The next start puts the bank back from
// it, whatever its page size and wherever a link leads; a journal the program
// cannot read as the bank's own is never handed to the engine, and a bank
// that is not whole once its journal was played back is never used. Every
// start meets the files in a child process: the engine crashes on some of
// them, which must fail the case rather than end the test program.

#include "store/DataModule.h"
#include "store/DbError.h"
#include "store/Globals.h"
#include "store/Query.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FixtureBank.h"
#include "tests/support/NotRoot.h"
#include "tests/support/OtherProgram.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QtEndian>

#include <sqlcipher/sqlite3.h>

namespace {

// Three courses, read at every start.
BankSource threeCourses()
{
    BankSource s;
    s.courses = {{QStringLiteral("1"), QStringLiteral("会计基础"), QString()},
                 {QStringLiteral("2"), QStringLiteral("财经法规与会计职业道德"), QString()},
                 {QStringLiteral("3"), QStringLiteral("初级会计实务"), QString()}};
    s.chapters = {{QStringLiteral("101"), QStringLiteral("第一章 总论"), QStringLiteral("1"), QStringLiteral("1")}};
    s.questions = {MakeQuestion(QStringLiteral("7"), QStringLiteral("101"), QStringLiteral("1"))};
    return s;
}

// 400 rows of 500 'a's, far more than a change may keep in its cache: a
// change to all of them spills into the bank before it commits. Behind them
// a table of its own that no start reads and no change touches.
void addFiller(FixtureBank& fx)
{
    fx.exec(QStringLiteral("create table filler (x text)"));
    fx.exec(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 400) "
                           "insert into filler select printf('%.500c', 'a') from n"));
    fx.exec(QStringLiteral("create table spare (x text)"));
    fx.exec(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 50) "
                           "insert into spare select printf('%.500c', 's') from n"));
}

const QString kWhole = QStringLiteral("select count(*) from filler where x = printf('%.500c', 'a')");

// A writer that rewrites every filler row, spilling its change into the
// bank's own pages, and is killed before it commits: the bank is half
// written, the journal holds what it was.
QString cutAChange(const QString& bank, int pageSize)
{
    return InChildProcess([&] {
        OtherProgram other(bank, pageSize);
        if (other.exec("pragma cache_size = 1") != SQLITE_OK || other.exec("begin") != SQLITE_OK
            || other.exec("update filler set x = 'b'") != SQLITE_OK) {
            return QStringLiteral("the change did not reach the bank");
        }
        raise(SIGKILL);
        return QString();
    });
}

// The program's start on the bank: "opened" when it reads the courses, or
// the error it shows.
QString start()
{
    return InChildProcess([] {
        TDataModuleMain dm;
        try {
            dm.GetKeChengInfo();
        } catch (const EDatabaseError& e) {
            return e.Text();
        }
        return KeChengList.Count() == 3 ? QStringLiteral("opened")
                                        : QStringLiteral("%1 courses read").arg(KeChengList.Count());
    });
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

void overwrite(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

void put32(QByteArray& bytes, qsizetype at, quint32 value)
{
    qToBigEndian(value, bytes.data() + at);
}

quint32 get32(const QByteArray& bytes, qsizetype at)
{
    return qFromBigEndian<quint32>(bytes.constData() + at);
}

// A byte the engine's checksum covers, in the last page the journal's
// header names (its record count, or as many as fill the file).
qsizetype inLastPage(const QByteArray& journal)
{
    const qsizetype sector = get32(journal, 20);
    const qsizetype page = get32(journal, 24);
    const quint32 records = get32(journal, 8);
    const qsizetype count = records == 0xffffffff ? (journal.size() - sector) / (page + 8) : records;
    return sector + (count - 1) * (page + 8) + 4 + page - 200;
}

QString unreadableJournal(const QString& journal)
{
    return QStringLiteral("题库上次保存时被中断，留下的日志文件无法读取：\n%1\n"
                          "请先将题库文件和这个日志文件各复制一份保存好，再换用完好的题库。")
        .arg(journal);
}

} // namespace

class TestCutChange : public QObject
{
    Q_OBJECT

private slots:
    void theNextStartPutsTheBankBack_data();
    void theNextStartPutsTheBankBack();
    void aChangeUnderWayIsNoCutChange();
    void aCutChangeIsPutBackOnceItsFolderOpens_data();
    void aCutChangeIsPutBackOnceItsFolderOpens();
};

void TestCutChange::theNextStartPutsTheBankBack_data()
{
    QTest::addColumn<int>("pageSize");
    QTest::addColumn<bool>("link");       // the bank's path is a link to the file, in a folder of its own
    QTest::addColumn<QString>("journal"); // what becomes of the journal (or the bank) after the cut
    QTest::addColumn<QString>("outcome"); // "opened", "unreadable" (the files kept) or "damaged"

    for (const int pageSize : {TConnection::BankPageSize, TConnection::LegacyBankPageSize}) {
        const QByteArray size = QByteArray::number(pageSize);
        const auto row = [&](const char* what, bool link, const char* journal, const char* outcome) {
            QTest::addRow("%s pages, %s", size.constData(), what) << pageSize << link << journal << outcome;
        };
        row("a writer killed part-way", false, "as left", "opened");
        row("the bank behind a link", true, "as left", "opened");
        row("an empty journal", false, "empty", "opened");
        row("a zeroed journal", false, "zeroed", "opened");
        row("pages of 512 bytes named", false, "page size 512", "unreadable");
        row("pages of 2048 bytes named", false, "page size 2048", "unreadable");
        row("behind a link, pages of 2048 bytes named", true, "page size 2048", "unreadable");
        row("the magic altered", false, "magic altered", "unreadable");
        row("the header cut short", false, "header cut short", "unreadable");
        row("the checksum nonce altered", false, "nonce altered", "unreadable");
        row("its last page altered", false, "last page altered", "unreadable");
        row("a page it does not hold damaged", false, "bank damaged", "damaged");
    }
}

// Whatever a cut save left, the start neither crashes nor uses a bank that
// is not whole: it puts the bank back, or says what is wrong and leaves the
// bank and the journal as they were for whoever can save what they hold.
void TestCutChange::theNextStartPutsTheBankBack()
{
    QFETCH(int, pageSize);
    QFETCH(bool, link);
    QFETCH(QString, journal);
    QFETCH(QString, outcome);
    FixtureBank fx(threeCourses());
    fx.rewrite(threeCourses(), pageSize);
    addFiller(fx);
    fx.db().ADOConnection.Close();
    QString file = fx.bankPath();
    if (link) {
        file = fx.dir() + QStringLiteral("/elsewhere/bank.mdb");
        QVERIFY(QDir(fx.dir()).mkpath(QStringLiteral("elsewhere")));
        QVERIFY(QFile::rename(fx.bankPath(), file));
        QVERIFY(QFile::link(file, fx.bankPath()));
    }
    const QString journalPath = file + QStringLiteral("-journal");

    if (journal == QLatin1String("empty") || journal == QLatin1String("zeroed")) {
        overwrite(journalPath, journal == QLatin1String("empty") ? QByteArray() : QByteArray(512, '\0'));
    } else {
        QCOMPARE(cutAChange(fx.bankPath(), pageSize), QStringLiteral("signal %1").arg(SIGKILL));
        QVERIFY(!QFile::exists(fx.bankPath() + QStringLiteral("-journal")) || !link);
        QByteArray bytes = contents(journalPath);
        QVERIFY(bytes.size() > 2 * pageSize);
        if (journal.startsWith(QLatin1String("page size "))) {
            put32(bytes, 24, journal.mid(10).toUInt());
        } else if (journal == QLatin1String("magic altered")) {
            bytes[3] = static_cast<char>(bytes[3] ^ 0x10);
        } else if (journal == QLatin1String("header cut short")) {
            bytes.truncate(20);
        } else if (journal == QLatin1String("nonce altered")) {
            bytes[15] = static_cast<char>(bytes[15] ^ 0x01);
        } else if (journal == QLatin1String("last page altered")) {
            const qsizetype at = inLastPage(bytes);
            bytes[at] = static_cast<char>(bytes[at] ^ 0x01);
        } else if (journal == QLatin1String("bank damaged")) {
            // The last pages of the file hold the spare table: the change
            // never wrote them, so the journal cannot put them back.
            QByteArray bank = contents(file);
            bank.replace(bank.size() - 2 * pageSize + pageSize / 2, 32, QByteArray(32, '\0'));
            overwrite(file, bank);
        }
        overwrite(journalPath, bytes);
    }
    const QByteArray bankBefore = contents(file);
    const QByteArray journalBefore = contents(journalPath);

    const QString shown = start();
    if (outcome == QLatin1String("opened")) {
        QCOMPARE(shown, QStringLiteral("opened"));
        QVERIFY(!QFile::exists(journalPath) || journal == QLatin1String("empty") || journal == QLatin1String("zeroed"));
        OtherProgram check(fx.bankPath(), pageSize);
        QCOMPARE(check.value("pragma integrity_check"), QStringLiteral("ok"));
        QCOMPARE(check.value(kWhole.toUtf8().constData()), QStringLiteral("400"));
    } else if (outcome == QLatin1String("unreadable")) {
        QCOMPARE(shown, unreadableJournal(journalPath));
        QVERIFY(contents(file) == bankBefore);
        QVERIFY(contents(journalPath) == journalBefore);
    } else {
        QCOMPARE(shown, QStringLiteral("题库文件已损坏，请换用完好的题库。"));
    }
}

// The journal of another program's change still under way is no cut change,
// however it reads: the engine's lock shows it, and the bank is read as that
// program has not changed it yet.
void TestCutChange::aChangeUnderWayIsNoCutChange()
{
    FixtureBank fx(threeCourses());
    fx.db().ADOConnection.Close();
    const QString journalPath = fx.bankPath() + QStringLiteral("-journal");
    int ready[2];
    int never[2];
    QVERIFY(pipe(ready) == 0 && pipe(never) == 0);
    const pid_t other = fork();
    if (other == 0) {
        OtherProgram program(fx.bankPath());
        const char held = program.exec("begin immediate") == SQLITE_OK
                                  && program.exec("insert into tabHelp(HP_NAME) values('x')") == SQLITE_OK
                              ? '1'
                              : '0';
        [[maybe_unused]] const ssize_t told = write(ready[1], &held, 1);
        char nothing = 0;
        [[maybe_unused]] const ssize_t waited = read(never[0], &nothing, 1);
        _exit(0);
    }
    QVERIFY(other > 0);
    char held = 0;
    const bool told = read(ready[0], &held, 1) == 1;
    QByteArray bytes = contents(journalPath);
    QString shown;
    if (told && held == '1' && bytes.size() > 8) {
        bytes.replace(0, 8, "not ours");
        overwrite(journalPath, bytes);
        shown = start();
    }
    kill(other, SIGKILL);
    waitpid(other, nullptr, 0);
    for (const int fd : {ready[0], ready[1], never[0], never[1]}) {
        close(fd);
    }
    QVERIFY(told && held == '1');
    QCOMPARE(shown, QStringLiteral("opened"));
}

void TestCutChange::aCutChangeIsPutBackOnceItsFolderOpens_data()
{
    QTest::addColumn<int>("pageSize");
    QTest::newRow("written today") << TConnection::BankPageSize;
    QTest::newRow("written by the first releases") << TConnection::LegacyBankPageSize;
}

// In a folder that may not be written the engine cannot put the bank back
// and delete the journal: the user is told of the folder, not of a disk
// error; once it may be written, the bank opens as it was before that save.
void TestCutChange::aCutChangeIsPutBackOnceItsFolderOpens()
{
    QFETCH(int, pageSize);
    FixtureBank fx(threeCourses());
    fx.rewrite(threeCourses(), pageSize);
    addFiller(fx);
    fx.db().ADOConnection.Close();
    const QString journal = fx.bankPath() + QStringLiteral("-journal");
    const QString folder = fx.dir() + QStringLiteral("/Data");
    QCOMPARE(cutAChange(fx.bankPath(), pageSize), QStringLiteral("signal %1").arg(SIGKILL));
    QVERIFY(QFileInfo(journal).size() > 0);

    {
        NotRoot user(fx.dir());
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        QCOMPARE(start(), QStringLiteral("题库所在文件夹无法写入：%1").arg(folder));
        QVERIFY(QFile::exists(journal));
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QCOMPARE(start(), QStringLiteral("opened"));
    }
    QVERIFY(!QFile::exists(journal));
    OtherProgram check(fx.bankPath(), pageSize);
    QCOMPARE(check.value(kWhole.toUtf8().constData()), QStringLiteral("400"));
    QCOMPARE(check.value("select count(*) from filler"), QStringLiteral("400"));
}

QTEST_GUILESS_MAIN(TestCutChange)
#include "tst_cutchange.moc"
