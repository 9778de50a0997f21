#include "platform/ui/MessageBox.h"
#include "practice/TfrmKaoShi.h"
#include "practice/TfrmZhangJie.h"
#include "shell/Startup.h"
#include "shell/TFormSplash.h"
#include "shell/TMainForm.h"
#include "shell/TfrmLogin.h"
#include "store/DataModule.h"
#include "store/DbError.h"
#include "store/Globals.h"
#include "store/Query.h"
#include "store/Settings.h"
#include "tests/support/FixtureBank.h"
#include "tests/support/NotRoot.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

// Start-up as the program runs it: which windows exist afterwards, and what
// a refused login or an unreadable bank leaves behind.
class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void withoutLoginTheWindowsAreCreated();
    void aRefusedLoginCreatesNoWindow_data();
    void aRefusedLoginCreatesNoWindow();
    void aMissingBankRaisesBeforeAnyWindow();
    void aWriteProtectedBankIsAnnouncedOnceBeforeAnyWindow_data();
    void aWriteProtectedBankIsAnnouncedOnceBeforeAnyWindow();
    void aWaitForAnotherProgramShowsTheWaitCursor();
    void aStartUpErrorIsCaptionedWithTheProgramsName();
    void qtsOwnTextsAreChinese();

private:
    static BankSource withLogin();
    std::unique_ptr<MessageBoxScript> m_boxes;
};

namespace {

struct StartUpOutcome
{
    std::unique_ptr<TrainerWindows> windows;
    bool loginLeftOpen = false;
};

// Start-up with a user at the login window: user acts in it while it is up.
// A window still open afterwards (or opened where nobody expects one) is a
// fault; it is closed and reported, so that the test fails at once rather
// than wait in the modal loop until its time runs out.
StartUpOutcome startUpAs(const QString& programDir, TFormSplash* splash,
                         const std::function<void(TfrmLogin&)>& user = {})
{
    StartUpOutcome outcome;
    QTimer atLogin;
    atLogin.setSingleShot(true);
    QObject::connect(&atLogin, &QTimer::timeout, [&] {
        TfrmLogin* w = frmLogin;
        if (!w) {
            return;
        }
        if (user) {
            user(*w);
        }
        if (w->isVisible()) {
            outcome.loginLeftOpen = true;
            w->QDialog::done(QDialog::Rejected);
        }
    });
    atLogin.start(0);
    outcome.windows = StartUp(programDir, splash);
    return outcome;
}

} // namespace

void TestStartup::init()
{
    m_boxes = std::make_unique<MessageBoxScript>();
}

void TestStartup::cleanup()
{
    m_boxes.reset();
    CanLogin = false;
}

BankSource TestStartup::withLogin()
{
    BankSource source;
    source.logins.push_back({QStringLiteral("kaoshi"), QStringLiteral("s3cret")});
    return source;
}

void TestStartup::withoutLoginTheWindowsAreCreated()
{
    FixtureBank bank;
    TFormSplash splash;
    splash.ShowAndRepaint();
    {
        const StartUpOutcome outcome = startUpAs(bank.dir(), &splash);
        QVERIFY2(!outcome.loginLeftOpen, "a login window was shown");
        const auto& windows = outcome.windows;
        QVERIFY(windows);
        QCOMPARE(ApplicationDir, bank.dir());
        QVERIFY(CanLogin);
        QCOMPARE(DataModuleMain, windows->dataModule.get());
        QCOMPARE(MainForm, windows->mainForm.get());
        QCOMPARE(frmZhangJie, windows->zhangJie.get());
        QCOMPARE(frmKaoShi, windows->kaoShi.get());
        // Main window, then the practice window, then the exam window; the
        // run windows wait hidden until a run shows them.
        const QObjectList owned = MainForm->children();
        const qsizetype practiceAt = owned.indexOf(frmZhangJie);
        QVERIFY(practiceAt >= 0);
        QVERIFY(owned.indexOf(frmKaoShi) > practiceAt);
        QVERIFY(frmZhangJie->isHidden());
        QVERIFY(frmKaoShi->isHidden());
        QVERIFY(frmLogin == nullptr);
        QVERIFY(splash.isHidden());
        QVERIFY(!m_boxes->texts().contains(QStringLiteral("密码错误！")));
    }
    // Everything start-up made is gone with it, and no global still names it.
    QVERIFY(MainForm == nullptr);
    QVERIFY(frmZhangJie == nullptr);
    QVERIFY(frmKaoShi == nullptr);
    QVERIFY(DataModuleMain == nullptr);
}

void TestStartup::aRefusedLoginCreatesNoWindow_data()
{
    QTest::addColumn<bool>("leave");
    QTest::addColumn<int>("notices");
    QTest::newRow("退出") << true << 0;
    QTest::newRow("four wrong passwords") << false << 4;
}

void TestStartup::aRefusedLoginCreatesNoWindow()
{
    QFETCH(bool, leave);
    QFETCH(int, notices);
    FixtureBank bank(withLogin());
    bool shown = false;
    const StartUpOutcome outcome = startUpAs(bank.dir(), nullptr, [&](TfrmLogin& w) {
        shown = w.isVisible();
        if (leave) {
            w.Button2Click();
            return;
        }
        w.findChild<QLineEdit*>(QStringLiteral("edtUser"))->setText(QStringLiteral("kaoshi"));
        for (int attempt = 0; attempt < 4 && w.isVisible(); ++attempt) {
            w.findChild<QLineEdit*>(QStringLiteral("edtPwd"))->setText(QStringLiteral("wrong"));
            w.Button1Click();
        }
    });
    QVERIFY(shown);
    QVERIFY2(!outcome.loginLeftOpen, "the login window stayed open");
    QVERIFY(!outcome.windows);
    QVERIFY(!CanLogin);
    QVERIFY(MainForm == nullptr);
    QVERIFY(frmZhangJie == nullptr);
    QVERIFY(frmKaoShi == nullptr);
    // The fixture folder holds no pictures: only the refusals count here.
    QCOMPARE(m_boxes->texts().count(QStringLiteral("密码错误！")), notices);
}

void TestStartup::aMissingBankRaisesBeforeAnyWindow()
{
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, StartUp(empty.path(), nullptr));
    QVERIFY(MainForm == nullptr);
    QVERIFY(frmZhangJie == nullptr);
    QVERIFY(DataModuleMain == nullptr);
    // Opening the bank never creates it.
    QVERIFY(!QFile::exists(empty.path() + QStringLiteral("/Data/sys.mdb")));
}

void TestStartup::aWriteProtectedBankIsAnnouncedOnceBeforeAnyWindow_data()
{
    QTest::addColumn<QString>("protection"); // "", the bank "file", its "folder", or "both"
    QTest::addColumn<bool>("login");
    QTest::addColumn<QString>("notice"); // %1 is the bank's folder
    const QString bankNotice = QStringLiteral("题库为只读，本次练习和考试的记录将无法保存。");
    const QString folderNotice = QStringLiteral("题库所在文件夹无法写入（%1），本次练习和考试的记录将无法保存。");
    QTest::newRow("writable") << "" << false << QString();
    QTest::newRow("write-protected") << "file" << false << bankNotice;
    // The login's check cannot store its password's hash anew: it lets the
    // user in all the same.
    QTest::newRow("write-protected, with a login") << "file" << true << bankNotice;
    QTest::newRow("folder closed to writing") << "folder" << false << folderNotice;
    QTest::newRow("folder closed to writing, with a login") << "folder" << true << folderNotice;
    // One notice: the bank's own protection is the first to lift.
    QTest::newRow("both") << "both" << false << bankNotice;
}

void TestStartup::aWriteProtectedBankIsAnnouncedOnceBeforeAnyWindow()
{
    QFETCH(QString, protection);
    QFETCH(bool, login);
    QFETCH(QString, notice);
    FixtureBank bank(login ? withLogin() : BankSource());
    const QString folder = bank.dir() + QStringLiteral("/Data");
    notice.replace(QStringLiteral("%1"), folder);
    QStringList windowsAtTheNotice;
    m_boxes->whileShown([&](const ShownMessage& box) {
        if (box.text.contains(QStringLiteral("本次练习和考试的记录将无法保存"))) {
            windowsAtTheNotice << (MainForm ? "main" : "") << (frmLogin ? "login" : "");
        }
    });
    StartUpOutcome outcome;
    {
        NotRoot user(bank.dir());
        if (protection == QLatin1String("file") || protection == QLatin1String("both")) {
            QVERIFY(QFile::setPermissions(bank.bankPath(), QFile::ReadOwner));
        }
        if (protection == QLatin1String("folder") || protection == QLatin1String("both")) {
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        }
        outcome = startUpAs(bank.dir(), nullptr, [](TfrmLogin& w) {
            w.findChild<QLineEdit*>(QStringLiteral("edtUser"))->setText(QStringLiteral("kaoshi"));
            w.findChild<QLineEdit*>(QStringLiteral("edtPwd"))->setText(QStringLiteral("s3cret"));
            w.Button1Click();
        });
        // Once the cause is gone, the first save is kept.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY(QFile::setPermissions(bank.bankPath(), QFile::ReadOwner | QFile::WriteOwner));
        if (outcome.windows) {
            DataModuleMain->InsertTestInfo("20240301080000", "1", "0", "1", "0", "00:01:00", "章节练习", "会计基础",
                                           "第一章", 2);
        }
    }
    QCOMPARE(bank.column(QStringLiteral("select count(*) as c0 from tabTestHis where TEST_ID = '20240301080000'")),
             QStringList{"1"});
    QVERIFY2(!outcome.loginLeftOpen, qPrintable(m_boxes->texts().join(QLatin1Char('\n'))));
    QVERIFY(outcome.windows);
    // The folder is left as it was found: the check makes no file of its own.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("sys.mdb")});
    if (notice.isEmpty()) {
        QCOMPARE(windowsAtTheNotice, QStringList());
        return;
    }
    QCOMPARE(windowsAtTheNotice.size(), 2);
    QCOMPARE(m_boxes->texts().count(notice), 1);
    // Once the login is over, before the main window exists.
    QCOMPARE(windowsAtTheNotice, (QStringList{"", ""}));
    const ShownMessage shown = m_boxes->shown()[m_boxes->texts().indexOf(notice)];
    QCOMPARE(shown.caption, QStringLiteral("提示"));
    QCOMPARE(shown.buttons, MessageBox::Buttons::Ok);
}

// While the bank waits for another program's change, the cursor says so,
// until the program next listens to the user.
void TestStartup::aWaitForAnotherProgramShowsTheWaitCursor()
{
    FixtureBank bank;
    const StartUpOutcome outcome = startUpAs(bank.dir(), nullptr);
    QVERIFY(outcome.windows);
    QCoreApplication::processEvents();
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

    DataModuleMain->GetKeChengInfo();
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

    TConnection other;
    other.SetDataSource(bank.bankPath());
    other.SetPassword(Settings::DatabasePassword());
    other.ExecuteDirect(QStringLiteral("begin exclusive"));
    DataModuleMain->ADOConnection.SetBusyTimeout(50);
    // Two reads that each wait in vain before the event loop runs again.
    for (int read = 0; read < 2; ++read) {
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, DataModuleMain->GetKeChengInfo());
        QVERIFY(QGuiApplication::overrideCursor());
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    other.ExecuteDirect(QStringLiteral("rollback"));
    QCoreApplication::processEvents();
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

// Before the main window exists, an error box still carries the program's
// name, and the candidate reads what happened, with the engine's report only
// behind the box's details button.
void TestStartup::aStartUpErrorIsCaptionedWithTheProgramsName()
{
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    QGuiApplication::setApplicationDisplayName(QString());
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    QVERIFY(app);

    QCOMPARE(RunTrainer(*app, empty.path()), 1);
    // The last box: the login window has reported its missing picture before.
    const ShownMessage error = m_boxes->last();
    QCOMPARE(error.caption, QStringLiteral("会计从业资格考试题库训练系统"));
    QCOMPARE(error.icon, MessageBox::Icon::Error);
    QCOMPARE(error.text, QStringLiteral("找不到题库文件：%1/Data/sys.mdb").arg(empty.path()));
    QVERIFY2(error.detail.contains(QStringLiteral("Could not find file")), qPrintable(error.detail));
    QVERIFY(MainForm == nullptr);
    QVERIFY(DataModuleMain == nullptr);
}

void TestStartup::qtsOwnTextsAreChinese()
{
    // The Yes button of every confirmation, as Qt's message box captions it.
    const auto yes = [] { return QCoreApplication::translate("QPlatformTheme", "&Yes"); };
    QCOMPARE(yes(), QStringLiteral("&Yes"));
    {
        const auto translator = InstallChineseQtTexts();
        QVERIFY(translator);
        QCOMPARE(yes(), QStringLiteral("是(&Y)"));
    }
    QCOMPARE(yes(), QStringLiteral("&Yes"));
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
