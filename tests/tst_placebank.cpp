// Laying the sample bank beside the program (tools/placebank.cmake, the step
// every build runs): a missing bank is laid whole or not at all, and a bank
// that is there holds the candidate's records and is never written, replaced
// or touched, also after the sample was built anew from changed sources.

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <grp.h>
#include <optional>
#include <pwd.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Larger than the file size limit a stopped copy runs under.
constexpr qsizetype kSampleSize = 256 * 1024;
constexpr rlim_t kFileSizeLimit = 64 * 1024;

const QDateTime kLongAgo(QDate(2020, 3, 4), QTime(5, 6, 7), Qt::UTC);

QByteArray pattern(char seed, qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>(seed + i % 251);
    }
    return bytes;
}

void write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void setModified(const QString& path, const QDateTime& time)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
}

struct User
{
    uid_t uid;
    gid_t gid;
};

void own(const QString& path, const User& user)
{
    QVERIFY2(lchown(QFile::encodeName(path).constData(), user.uid, user.gid) == 0, qPrintable(path));
}

struct Outcome
{
    bool finished = false;
    bool crashed = false;
    int exitCode = -1;
    QStringList lines; // what the step printed, blank lines left out
};

// A build folder of its own: the sample as the builder wrote it, its two
// sources, and the program's folder with or without a bank.
class BuildFolder
{
public:
    BuildFolder()
    {
        write(sample(), pattern('s', kSampleSize));
        write(source(0), "[course]\nid = 1\n");
        write(source(1), "[question]\nid = 2\n");
    }

    QString sample() const { return m_dir.filePath(QStringLiteral("data/sample/sys.mdb")); }
    QString record() const { return m_dir.filePath(QStringLiteral("data/sample/placed")); }
    QString source(int i) const { return m_dir.filePath(QStringLiteral("bank/%1.bank").arg(i)); }
    QString dataDir() const { return m_dir.filePath(QStringLiteral("bin/Data")); }
    QString bank() const { return dataDir() + QStringLiteral("/sys.mdb"); }
    QString outside() const { return m_dir.filePath(QStringLiteral("elsewhere.mdb")); }

    // Root reads a file whatever its mode, so a step run by root sees every
    // bank there is and never meets one it may not read. From here on the step
    // runs as "nobody", who then owns the build folder and all it holds; a
    // test that does not run as root is a user whom modes bind already.
    void runAsNobody()
    {
        if (geteuid() != 0) {
            return;
        }
        const passwd* nobody = getpwnam("nobody");
        m_user = User{nobody ? nobody->pw_uid : 65534, nobody ? nobody->pw_gid : 65534};
        own(m_dir.path(), *m_user);
        QDirIterator it(m_dir.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            own(it.next(), *m_user);
        }
    }

    // Runs the step; with a file size limit, the copy stops partway: with the
    // signal that stops a process at the limit, or with a refused write.
    Outcome place(bool limitFileSize = false, bool ignoreLimitSignal = false) const
    {
        QStringList sources{source(0), source(1)};
        if (QFile::exists(source(2))) {
            sources << source(2);
        }
        QProcess step;
        step.setProcessChannelMode(QProcess::MergedChannels);
        step.setWorkingDirectory(m_dir.path());
        if (limitFileSize || m_user) {
            step.setChildProcessModifier([limitFileSize, ignoreLimitSignal, user = m_user] {
                if (limitFileSize) {
                    const rlimit limit{kFileSizeLimit, kFileSizeLimit};
                    setrlimit(RLIMIT_FSIZE, &limit);
                    std::signal(SIGXFSZ, ignoreLimitSignal ? SIG_IGN : SIG_DFL);
                }
                // A step that would still run as root proves nothing: it
                // fails instead.
                if (user && (setgroups(0, nullptr) != 0 || setgid(user->gid) != 0 || setuid(user->uid) != 0)) {
                    _exit(126);
                }
            });
        }
        step.start(qEnvironmentVariable("TRAINER_CMAKE_COMMAND"),
                   {QStringLiteral("-DSAMPLE=") + sample(), QStringLiteral("-DBANK=") + bank(),
                    QStringLiteral("-DRECORD=") + record(), QStringLiteral("-DSOURCES=") + sources.join(u';'),
                    QStringLiteral("-P"),
                    qEnvironmentVariable("TRAINER_TEST_SOURCE_DIR") + QStringLiteral("/tools/placebank.cmake")});
        Outcome outcome;
        outcome.finished = step.waitForFinished(60000);
        outcome.crashed = step.exitStatus() == QProcess::CrashExit;
        outcome.exitCode = step.exitCode();
        outcome.lines = QString::fromUtf8(step.readAll()).split(u'\n', Qt::SkipEmptyParts);
        return outcome;
    }

    QStringList dataEntries() const
    {
        return QDir(dataDir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

private:
    QTemporaryDir m_dir;
    std::optional<User> m_user; // whom the step runs as, when not as the test
};

enum class Change { None, SampleRebuilt, FirstSourceChanged, LastSourceChanged, SourceAdded };

} // namespace

Q_DECLARE_METATYPE(Change)

class TestPlaceBank : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void aMissingBankIsPlaced_data();
    void aMissingBankIsPlaced();
    void aBankInPlaceIsKept_data();
    void aBankInPlaceIsKept();
    void whateverIsInPlaceIsLeftAlone_data();
    void whateverIsInPlaceIsLeftAlone();
    void aFailedCopyLeavesNoBank_data();
    void aFailedCopyLeavesNoBank();
};

void TestPlaceBank::initTestCase()
{
    QVERIFY(QFileInfo(qEnvironmentVariable("TRAINER_CMAKE_COMMAND")).isExecutable());
}

void TestPlaceBank::aMissingBankIsPlaced_data()
{
    QTest::addColumn<bool>("dataFolder");
    QTest::newRow("Data folder there") << true;
    QTest::newRow("no Data folder yet") << false;
}

void TestPlaceBank::aMissingBankIsPlaced()
{
    QFETCH(bool, dataFolder);
    BuildFolder build;
    if (dataFolder) {
        QVERIFY(QDir().mkpath(build.dataDir()));
    }
    const Outcome outcome = build.place();
    QVERIFY(outcome.finished);
    QCOMPARE(outcome.exitCode, 0);
    QCOMPARE(outcome.lines, QStringList());
    QCOMPARE(read(build.bank()), read(build.sample()));
    QCOMPARE(build.dataEntries(), QStringList{QStringLiteral("sys.mdb")});
}

void TestPlaceBank::aBankInPlaceIsKept_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<bool>("notice");
    QTest::newRow("nothing changed") << Change::None << false;
    QTest::newRow("sample rebuilt from the same sources") << Change::SampleRebuilt << false;
    QTest::newRow("the first source changed") << Change::FirstSourceChanged << true;
    QTest::newRow("the last source changed") << Change::LastSourceChanged << true;
    QTest::newRow("a source added") << Change::SourceAdded << true;
}

void TestPlaceBank::aBankInPlaceIsKept()
{
    QFETCH(Change, change);
    QFETCH(bool, notice);
    BuildFolder build;
    QCOMPARE(build.place().exitCode, 0);
    // The candidate practised: the bank in place now differs from the sample.
    const QByteArray candidates = pattern('c', kSampleSize + 4096);
    write(build.bank(), candidates);
    setModified(build.bank(), kLongAgo);

    switch (change) {
    case Change::None: break;
    case Change::SampleRebuilt: write(build.sample(), pattern('t', kSampleSize)); break;
    case Change::FirstSourceChanged:
        write(build.source(0), "[course]\nid = 3\n");
        write(build.sample(), pattern('t', kSampleSize));
        break;
    case Change::LastSourceChanged:
        write(build.source(1), "[question]\nid = 3\n");
        write(build.sample(), pattern('t', kSampleSize));
        break;
    case Change::SourceAdded:
        write(build.source(2), "[question]\nid = 4\n");
        write(build.sample(), pattern('t', kSampleSize));
        break;
    }
    for (int round = 0; round < 2; ++round) {
        const Outcome outcome = build.place();
        QVERIFY(outcome.finished);
        QCOMPARE(outcome.exitCode, 0);
        QCOMPARE(read(build.bank()), candidates);
        QCOMPARE(QFileInfo(build.bank()).lastModified(), kLongAgo);
        QCOMPARE(build.dataEntries(), QStringList{QStringLiteral("sys.mdb")});
        // One line on the first build after the change, naming both files;
        // nothing on the next.
        if (notice && round == 0) {
            QCOMPARE(outcome.lines.size(), 1);
            QVERIFY2(outcome.lines[0].contains(build.bank()), qPrintable(outcome.lines[0]));
            QVERIFY2(outcome.lines[0].contains(build.sample()), qPrintable(outcome.lines[0]));
        } else {
            QCOMPARE(outcome.lines, QStringList());
        }
    }
}

void TestPlaceBank::whateverIsInPlaceIsLeftAlone_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a folder") << QStringLiteral("folder");
    QTest::newRow("a link to a bank elsewhere") << QStringLiteral("link");
    QTest::newRow("a link to nothing") << QStringLiteral("dangling link");
    // Seen as missing by a step that may not read it; only the rename that
    // never replaces a file keeps it. The step runs as a user who is not root.
    QTest::newRow("a file no one may read") << QStringLiteral("unreadable");
}

void TestPlaceBank::whateverIsInPlaceIsLeftAlone()
{
    QFETCH(QString, kind);
    BuildFolder build;
    QVERIFY(QDir().mkpath(build.dataDir()));
    const QByteArray candidates = pattern('c', 4096);
    if (kind == QLatin1String("folder")) {
        write(build.bank() + QStringLiteral("/inside"), candidates);
    } else if (kind == QLatin1String("unreadable")) {
        write(build.bank(), candidates);
        QVERIFY(QFile::setPermissions(build.bank(), {}));
        build.runAsNobody();
    } else {
        if (kind == QLatin1String("link")) {
            write(build.outside(), candidates);
            setModified(build.outside(), kLongAgo);
        }
        QVERIFY(QFile::link(build.outside(), build.bank()));
    }

    const Outcome outcome = build.place();
    QVERIFY(outcome.finished);
    QCOMPARE(outcome.exitCode, 0);
    QCOMPARE(build.dataEntries(), QStringList{QStringLiteral("sys.mdb")});
    const QFileInfo inPlace(build.bank());
    if (kind == QLatin1String("folder")) {
        QVERIFY(inPlace.isDir());
        QCOMPARE(QDir(build.bank()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("inside")});
        QCOMPARE(read(build.bank() + QStringLiteral("/inside")), candidates);
    } else if (kind == QLatin1String("unreadable")) {
        QVERIFY(QFile::setPermissions(build.bank(), QFile::ReadOwner | QFile::WriteOwner));
        QCOMPARE(read(build.bank()), candidates);
    } else {
        QVERIFY(inPlace.isSymLink());
        QCOMPARE(inPlace.symLinkTarget(), build.outside());
        if (kind == QLatin1String("link")) {
            QCOMPARE(read(build.outside()), candidates);
            QCOMPARE(QFileInfo(build.outside()).lastModified(), kLongAgo);
        } else {
            QVERIFY(!QFile::exists(build.outside()));
        }
    }
}

void TestPlaceBank::aFailedCopyLeavesNoBank_data()
{
    QTest::addColumn<bool>("noSample");
    QTest::addColumn<bool>("limitFileSize");
    QTest::addColumn<bool>("ignoreLimitSignal");
    QTest::newRow("build stopped partway") << false << true << false;
    QTest::newRow("write refused partway") << false << true << true;
    QTest::newRow("no sample to copy") << true << false << false;
}

void TestPlaceBank::aFailedCopyLeavesNoBank()
{
    QFETCH(bool, noSample);
    QFETCH(bool, limitFileSize);
    QFETCH(bool, ignoreLimitSignal);
    BuildFolder build;
    QVERIFY(QDir().mkpath(build.dataDir()));
    const QByteArray sample = read(build.sample());
    if (noSample) {
        QVERIFY(QFile::remove(build.sample()));
    }

    const Outcome failed = build.place(limitFileSize, ignoreLimitSignal);
    QVERIFY(failed.finished);
    QVERIFY2(failed.crashed || failed.exitCode != 0, "a failed copy is reported as a failed build");
    QVERIFY(!QFileInfo::exists(build.bank()));
    if (!failed.crashed) {
        // A failure the step saw itself leaves nothing behind.
        QCOMPARE(build.dataEntries(), QStringList());
    }

    // The next build lays the whole bank and nothing else.
    if (noSample) {
        write(build.sample(), sample);
    }
    const Outcome next = build.place();
    QCOMPARE(next.exitCode, 0);
    QCOMPARE(read(build.bank()), sample);
    QCOMPARE(build.dataEntries(), QStringList{QStringLiteral("sys.mdb")});
}

QTEST_GUILESS_MAIN(TestPlaceBank)
#include "tst_placebank.moc"
