#include "platform/Palette.h"
#include "platform/ui/MessageBox.h"
#include "shell/StartupLogin.h"
#include "shell/TFormSplash.h"
#include "shell/TfrmLogin.h"
#include "store/DataModule.h"
#include "store/DbError.h"
#include "store/Globals.h"
#include "store/PasswordHash.h"
#include "store/Settings.h"
#include "tests/support/Controls.h"
#include "tests/support/FixtureBank.h"
#include "tests/support/NotRoot.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <optional>

#include <sqlcipher/sqlite3.h>

// Start-up's splash window and its login step: the login window driven as a
// user would, inside the modal showing that start-up gives it.
class TestLogin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void splashWindow();
    void loginWindowFrame();
    void backgroundPicture_data();
    void backgroundPicture();
    void noStoredPairShowsNoLogin();
    void loginDialog_data();
    void loginDialog();
    void aRefusalClearsThePasswordOnly();
    void closingTheWindowCountsAsExit();
    void aDatabaseErrorDuringOkIsNeitherSuccessNorRefusal();
    void aPasswordTheBankCannotTakeAgainStillLetsIn_data();
    void aPasswordTheBankCannotTakeAgainStillLetsIn();
    void aFailingFirstQueryRaises();

private:
    // What the user saw and did during one login step.
    struct Outcome
    {
        bool returned = false;
        bool loginShown = false;
        bool splashHiddenDuringLogin = false;
        bool closedByItself = false;
    };
    // Runs the login step; while its window is up, carries out actions (see
    // loginDialog_data) and then leaves with "退出" if the window is still open.
    Outcome runStep(const QStringList& actions);

    std::unique_ptr<FixtureBank> m_bank;
    std::unique_ptr<TFormSplash> m_splash;
    std::optional<MessageBoxScript> m_boxes;
};

namespace {

const QString AppName = QStringLiteral("题库训练");
const QString Refused = QStringLiteral("密码错误！");

BankSource loginBank()
{
    BankSource s;
    s.logins = {{"admin", "secret"}, {"teacher", "chalk"}};
    return s;
}

using Controls::child;
using Controls::typeIn;

void writeImage(const QString& path, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(30, 90, 160));
    QVERIFY(image.save(path, "BMP"));
}

// One user action in the login window.
void act(TfrmLogin* w, const QString& action)
{
    if (action.startsWith(QLatin1String("type "))) {
        const QStringList pair = action.mid(5).split(QLatin1Char('|'));
        typeIn(w, "edtUser", pair.at(0));
        typeIn(w, "edtPwd", pair.at(1));
    } else if (action == QLatin1String("ok")) {
        child<QPushButton>(w, "Button1")->click();
    } else if (action == QLatin1String("exit")) {
        child<QPushButton>(w, "Button2")->click();
    } else if (action == QLatin1String("enter")) {
        QTest::keyClick(child<QLineEdit>(w, "edtPwd"), Qt::Key_Return);
        QTest::keyClick(child<QLineEdit>(w, "edtPwd"), Qt::Key_Enter, Qt::KeypadModifier);
        QTest::keyClick(child<QPushButton>(w, "Button1"), Qt::Key_Return);
    } else if (action == QLatin1String("escape")) {
        QTest::keyClick(child<QLineEdit>(w, "edtPwd"), Qt::Key_Escape);
        QTest::keyClick(child<QPushButton>(w, "Button2"), Qt::Key_Escape);
    } else if (action == QLatin1String("close box")) {
        w->close();
    } else if (action == QLatin1String("ended from outside")) {
        // The dialog ends without any of its own handlers (as when the
        // application shuts every window down).
        w->QDialog::done(QDialog::Rejected);
    } else {
        qFatal("unknown action %s", qPrintable(action));
    }
}

} // namespace

void TestLogin::initTestCase()
{
    QGuiApplication::setApplicationDisplayName(AppName);
}

void TestLogin::init()
{
    m_boxes.emplace();
    m_bank = std::make_unique<FixtureBank>(loginBank());
    QDir(m_bank->dir()).mkpath(QStringLiteral("image"));
    writeImage(m_bank->dir() + QStringLiteral("/image/Login.bmp"), 503, 256);
    m_splash = std::make_unique<TFormSplash>();
    m_splash->ShowAndRepaint();
}

void TestLogin::cleanup()
{
    m_splash.reset();
    m_bank.reset();
    m_boxes.reset();
    CanLogin = false;
}

TestLogin::Outcome TestLogin::runStep(const QStringList& actions)
{
    Outcome outcome;
    // Owned here, so that it cannot fire after this step when no window was shown.
    QTimer user;
    user.setSingleShot(true);
    connect(&user, &QTimer::timeout, this, [&] {
        TfrmLogin* w = frmLogin;
        if (!w || !w->isVisible()) {
            return;
        }
        outcome.loginShown = true;
        outcome.splashHiddenDuringLogin = m_splash->isHidden();
        for (const QString& action : actions) {
            if (!w->isVisible()) {
                break;
            }
            act(w, action);
        }
        outcome.closedByItself = !w->isVisible();
        if (w->isVisible()) {
            w->Button2Click();
        }
    });
    user.start(0);
    outcome.returned = RunLoginStep(m_splash.get());
    return outcome;
}

void TestLogin::splashWindow()
{
    TFormSplash& s = *m_splash;
    QVERIFY(s.isVisible());
    QVERIFY(s.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(s.size(), QSize(651, 338));

    auto* image = child<QLabel>(&s, "Image1");
    QCOMPARE(image->geometry(), QRect(48, 112, 559, 100));
    QCOMPARE(image->pixmap().size(), QSize(559, 100));

    const QImage shot = s.grab().toImage();
    QCOMPARE(shot.pixelColor(5, 5), QColor(Palette::SplashWindow));
    QCOMPARE(shot.pixelColor(645, 330), QColor(Palette::SplashWindow));
    // The picture is painted where it lies: not all background inside it.
    bool drawn = false;
    for (int x = 48; x < 48 + 559 && !drawn; x += 7) {
        drawn = shot.pixelColor(x, 140) != QColor(Palette::SplashWindow);
    }
    QVERIFY(drawn);
}

void TestLogin::loginWindowFrame()
{
    TfrmLogin w;
    QCOMPARE(w.windowTitle(), QStringLiteral("登陆"));
    QVERIFY(!(w.windowFlags() & Qt::WindowCloseButtonHint));
    QCOMPARE(child<QLabel>(&w, "Label1")->text(), QStringLiteral("用户名："));
    QCOMPARE(child<QLabel>(&w, "Label2")->text(), QStringLiteral("密码："));
    QCOMPARE(child<QPushButton>(&w, "Button1")->text(), QStringLiteral("确定"));
    QCOMPARE(child<QPushButton>(&w, "Button2")->text(), QStringLiteral("退出"));
    QCOMPARE(child<QLineEdit>(&w, "edtPwd")->echoMode(), QLineEdit::Password);
    QCOMPARE(w.RetryCnt, 0);

    // The user name takes the first keystrokes.
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(&w, "edtUser"));
    w.Button2Click();
}

void TestLogin::backgroundPicture_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: no file
    QTest::addColumn<bool>("fromFile");      // false: the stored picture stays, an error is told

    QTest::newRow("present") << QByteArray("picture") << true;
    QTest::newRow("missing") << QByteArray() << false;
    QTest::newRow("not a picture") << QByteArray("BM only a few bytes") << false;
}

void TestLogin::backgroundPicture()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, fromFile);

    const QString path = m_bank->dir() + QStringLiteral("/image/Login.bmp");
    QFile::remove(path);
    if (content == "picture") {
        writeImage(path, 503, 256);
    } else if (!content.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    m_boxes->clear();
    TfrmLogin w;
    // Either way the window has its background: the file's, or the one its
    // description holds.
    const QPixmap shown = child<QLabel>(&w, "Image")->pixmap();
    QCOMPARE(shown.size(), QSize(503, 256));
    QCOMPARE(shown.toImage().pixelColor(5, 5) == QColor(30, 90, 160), fromFile);
    if (fromFile) {
        QVERIFY(m_boxes->shown().isEmpty());
    } else {
        QCOMPARE(m_boxes->shown().size(), 1);
        QCOMPARE(m_boxes->last().icon, MessageBox::Icon::Error);
        QVERIFY2(m_boxes->last().text.contains("Login.bmp"), qPrintable(m_boxes->last().text));
    }

    // The window works without its picture: a login goes through.
    CanLogin = true;
    typeIn(&w, "edtUser", "admin");
    typeIn(&w, "edtPwd", "secret");
    w.show();
    child<QPushButton>(&w, "Button1")->click();
    QVERIFY(CanLogin);
    QVERIFY(w.isHidden());
    QCOMPARE(w.result(), int(QDialog::Accepted));
}

void TestLogin::noStoredPairShowsNoLogin()
{
    m_bank->rewrite(BankSource());
    CanLogin = false;
    const Outcome outcome = runStep({"exit"});
    QVERIFY(outcome.returned);
    QVERIFY(CanLogin);
    QVERIFY(!outcome.loginShown);
    QVERIFY(m_splash->isVisible());
    QVERIFY(!frmLogin);
    QVERIFY(m_boxes->shown().isEmpty());
}

void TestLogin::loginDialog_data()
{
    // Actions: "type USER|PASSWORD" fills both edits, "ok" and "exit" click
    // the buttons, "enter" and "escape" press the keys in the password edit
    // and on a button, "close box" closes the window as its title bar would,
    // "ended from outside" ends the dialog bypassing its handlers.
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<int>("refusals");        // "密码错误！" notices shown
    QTest::addColumn<bool>("closedByItself"); // false: still open after the actions

    const QString right = QStringLiteral("type admin|secret");
    const QString wrong = QStringLiteral("type admin|Secret");

    QTest::newRow("right pair first time") << QStringList{right, "ok"} << true << 0 << true;
    QTest::newRow("second stored pair") << QStringList{"type teacher|chalk", "ok"} << true << 0 << true;
    QTest::newRow("three refusals, then right")
        << QStringList{wrong, "ok", "type nobody|secret", "ok", "type admin|", "ok", right, "ok"} << true << 3 << true;
    QTest::newRow("four refusals close the window")
        << QStringList{wrong, "ok", wrong, "ok", wrong, "ok", wrong, "ok", right, "ok"} << false << 4 << true;
    QTest::newRow("one pair's user with the other's password")
        << QStringList{"type admin|chalk", "ok"} << false << 1 << false;
    QTest::newRow("typed texts are not trimmed") << QStringList{"type admin |secret", "ok"} << false << 1 << false;
    QTest::newRow("exit at once") << QStringList{"exit"} << false << 0 << true;
    QTest::newRow("exit after two refusals") << QStringList{wrong, "ok", wrong, "ok", "exit"} << false << 2 << true;
    QTest::newRow("exit with the right pair typed") << QStringList{right, "exit"} << false << 0 << true;
    QTest::newRow("enter presses nothing") << QStringList{right, "enter"} << false << 0 << false;
    QTest::newRow("enter after a refusal presses nothing")
        << QStringList{wrong, "ok", right, "enter"} << false << 1 << false;
    QTest::newRow("escape presses nothing") << QStringList{right, "escape"} << false << 0 << false;
    QTest::newRow("close box") << QStringList{right, "close box"} << false << 0 << true;
    QTest::newRow("ended from outside") << QStringList{right, "ended from outside"} << false << 0 << true;
}

void TestLogin::loginDialog()
{
    QFETCH(QStringList, actions);
    QFETCH(bool, loggedIn);
    QFETCH(int, refusals);
    QFETCH(bool, closedByItself);

    const Outcome outcome = runStep(actions);

    QVERIFY(outcome.loginShown);
    QVERIFY(outcome.splashHiddenDuringLogin);
    QCOMPARE(outcome.closedByItself, closedByItself);
    QCOMPARE(outcome.returned, loggedIn);
    QCOMPARE(CanLogin, loggedIn);
    QCOMPARE(m_boxes->texts(), QStringList(refusals, Refused));
    for (const ShownMessage& box : m_boxes->shown()) {
        QCOMPARE(box.caption, QStringLiteral("提示"));
        QCOMPARE(box.buttons, MessageBox::Buttons::Ok);
    }
    // The splash is back, the login window gone.
    QVERIFY(m_splash->isVisible());
    QVERIFY(!frmLogin);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        QVERIFY(!qobject_cast<TfrmLogin*>(w));
    }
}

void TestLogin::aRefusalClearsThePasswordOnly()
{
    TfrmLogin w;
    w.show();
    typeIn(&w, "edtUser", "admin");
    typeIn(&w, "edtPwd", "Secret");
    child<QPushButton>(&w, "Button1")->click();
    QCOMPARE(w.RetryCnt, 1);
    QVERIFY(w.isVisible());
    QCOMPARE(child<QLineEdit>(&w, "edtUser")->text(), QStringLiteral("admin"));
    QCOMPARE(child<QLineEdit>(&w, "edtPwd")->text(), QString());
    w.Button2Click();
}

void TestLogin::closingTheWindowCountsAsExit()
{
    // The window on its own, whoever shows it: the close box is "退出".
    TfrmLogin w;
    typeIn(&w, "edtUser", "admin");
    typeIn(&w, "edtPwd", "secret");
    CanLogin = true;
    w.show();
    QVERIFY(w.close());
    QVERIFY(w.isHidden());
    QVERIFY(!CanLogin);
    QCOMPARE(w.result(), int(QDialog::Rejected));
    QVERIFY(m_boxes->shown().isEmpty());
}

void TestLogin::aDatabaseErrorDuringOkIsNeitherSuccessNorRefusal()
{
    TfrmLogin w;
    w.show();
    m_bank->exec(QStringLiteral("drop table tabUserLogin"));

    CanLogin = true;
    typeIn(&w, "edtUser", "admin");
    typeIn(&w, "edtPwd", "secret");
    child<QPushButton>(&w, "Button1")->click();

    QVERIFY(!CanLogin);
    QCOMPARE(w.RetryCnt, 0);
    QVERIFY(w.isVisible());
    QCOMPARE(m_boxes->shown().size(), 1);
    const ShownMessage error = m_boxes->last();
    QCOMPARE(error.caption, AppName);
    QCOMPARE(error.icon, MessageBox::Icon::Error);
    QVERIFY2(error.detail.contains("tabUserLogin"), qPrintable(error.detail));

    // Four more failing attempts are no refusals: the window stays open.
    for (int i = 0; i < 4; ++i) {
        child<QPushButton>(&w, "Button1")->click();
    }
    QCOMPARE(w.RetryCnt, 0);
    QVERIFY(w.isVisible());
    QVERIFY(!m_boxes->texts().contains(Refused));
    w.Button2Click();
}

void TestLogin::aPasswordTheBankCannotTakeAgainStillLetsIn_data()
{
    QTest::addColumn<QString>("cause");
    QTest::newRow("folder that may not be written") << "folder";
    QTest::newRow("write-protected bank") << "write-protected";
    QTest::newRow("another program writing") << "busy";
}

// A matched pair is let in whether or not its password can be stored again
// in today's form: the stronger form is an improvement, not a condition of
// entry. The stored value stays as it was, the login says nothing of the
// refusal, and the next login where the bank can be written stores it.
void TestLogin::aPasswordTheBankCannotTakeAgainStillLetsIn()
{
    QFETCH(QString, cause);
    m_bank->exec(QStringLiteral("update tabUserLogin set UserPass = 'secret' where UserName = 'admin'"));
    const QString stored = QStringLiteral("select UserPass as c0 from tabUserLogin where UserName = 'admin'");
    const QString folder = m_bank->dir() + QStringLiteral("/Data");

    NotRoot user(m_bank->dir());
    sqlite3* other = nullptr;
    if (cause == QLatin1String("folder")) {
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    } else if (cause == QLatin1String("write-protected")) {
        QVERIFY(QFile::setPermissions(m_bank->bankPath(), QFile::ReadOwner));
    } else {
        // Another copy of the program in the midst of a change: reads go on,
        // a change waits for it and gives up.
        DataModuleMain->ADOConnection.SetBusyTimeout(0);
        QCOMPARE(sqlite3_open_v2(m_bank->bankPath().toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr),
                 SQLITE_OK);
        const QByteArray key = Settings::DatabasePassword().toUtf8();
        QCOMPARE(sqlite3_key(other, key.constData(), static_cast<int>(key.size())), SQLITE_OK);
        QCOMPARE(sqlite3_exec(other, "pragma cipher_page_size = 4096; begin immediate", nullptr, nullptr, nullptr),
                 SQLITE_OK);
    }

    Outcome outcome = runStep({QStringLiteral("type admin|secret"), QStringLiteral("ok")});
    QVERIFY(outcome.returned);
    QVERIFY(outcome.closedByItself);
    QVERIFY(CanLogin);
    QCOMPARE(m_boxes->shown().size(), 0);
    QCOMPARE(m_bank->column(stored), QStringList{"secret"});

    if (other) {
        sqlite3_exec(other, "rollback", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    }
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY(QFile::setPermissions(m_bank->bankPath(), QFile::ReadOwner | QFile::WriteOwner));
    outcome = runStep({QStringLiteral("type admin|secret"), QStringLiteral("ok")});
    QVERIFY(outcome.returned);
    QCOMPARE(m_boxes->shown().size(), 0);
    const QString hashed = m_bank->column(stored).value(0);
    QVERIFY2(PasswordHash::IsHash(hashed), qPrintable(hashed));
    QVERIFY(PasswordHash::Verify(QStringLiteral("secret"), hashed));
}

void TestLogin::aFailingFirstQueryRaises()
{
    m_bank->exec(QStringLiteral("drop table tabUserLogin"));
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, RunLoginStep(m_splash.get()));
    QVERIFY(!frmLogin);
    QVERIFY(m_boxes->shown().isEmpty());
    // The splash stays up for start-up to show the error over it.
    QVERIFY(m_splash->isVisible());
}

QTEST_MAIN(TestLogin)
#include "tst_login.moc"
