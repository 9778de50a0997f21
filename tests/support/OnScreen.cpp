#include "tests/support/OnScreen.h"

#include "platform/ui/MessageBox.h"
#include "shell/Startup.h"
#include "shell/TMainForm.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include <optional>
#include <utility>

#include <csignal>
#include <sys/prctl.h>

namespace OnScreen {

namespace {

// Set in the child that runs the tests on the server.
constexpr char OnServerMark[] = "TRAINER_TEST_ON_OWN_X_SERVER";

// A pixel differs when a channel is off by more than this (the server and the
// widget draw with the same code; only rounding may differ).
constexpr int ChannelTolerance = 24;
// The share of a window's pixels that may differ: the text cursor's blink,
// say, and nothing the size of a control.
constexpr double DifferingShare = 0.02;

// The server and the child end with this process, however it ends (a test
// timeout kills it, say), so that no display is left behind.
void EndWithParent(QProcess& process)
{
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

bool Differ(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) > ChannelTolerance || qAbs(qGreen(a) - qGreen(b)) > ChannelTolerance
           || qAbs(qBlue(a) - qBlue(b)) > ChannelTolerance;
}

// What window paints, over its palette's background: a window that leaves
// its background to the server (a see-through one, say) still shows it so.
QImage Painted(QWidget* window)
{
    QImage painted(window->size() * window->devicePixelRatio(), QImage::Format_RGB32);
    painted.setDevicePixelRatio(window->devicePixelRatio());
    painted.fill(window->palette().color(QPalette::Window));
    window->render(&painted);
    return painted;
}

// Empty when what the server shows of window now is what it paints.
QString Compare(QWidget* window)
{
    const QImage painted = Painted(window);
    const QImage shown = window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    if (shown.size() != painted.size()) {
        return QStringLiteral("the server shows %1x%2 pixels of a window that paints %3x%4")
            .arg(shown.width())
            .arg(shown.height())
            .arg(painted.width())
            .arg(painted.height());
    }
    qsizetype differing = 0;
    qsizetype black = 0;
    for (int y = 0; y < shown.height(); ++y) {
        const auto* s = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
        const auto* p = reinterpret_cast<const QRgb*>(painted.constScanLine(y));
        for (int x = 0; x < shown.width(); ++x) {
            differing += Differ(s[x], p[x]) ? 1 : 0;
            black += qGray(s[x]) == 0 ? 1 : 0;
        }
    }
    const qsizetype all = qsizetype(shown.width()) * shown.height();
    if (differing <= all * DifferingShare) {
        return {};
    }
    return QStringLiteral(
               "%1 of the %2 pixels the server shows of \"%3\" (%4) differ from what it paints; %5 are black")
        .arg(differing)
        .arg(all)
        .arg(window->windowTitle(), QString::fromLatin1(window->metaObject()->className()))
        .arg(black);
}

} // namespace

int RunOnOwnXServer(int argc, char** argv, const std::function<int(int, char**)>& tests)
{
    if (qEnvironmentVariableIsSet(OnServerMark)) {
        return tests(argc, argv);
    }
    QCoreApplication app(argc, argv);

    // -displayfd: the server takes a free display and writes its number once
    // it accepts clients. No GLX of a GPU: Mesa renders in software, as in a
    // virtual machine.
    QProcess server;
    EndWithParent(server);
    server.setStandardErrorFile(QProcess::nullDevice());
    server.start(QStringLiteral("Xvfb"),
                 {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                  QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    QByteArray display;
    while (!display.contains('\n') && server.waitForReadyRead(30000)) {
        display += server.readAllStandardOutput();
    }
    display = display.trimmed();
    if (display.isEmpty()) {
        qCritical("No virtual X display: Xvfb did not start (%s)", qPrintable(server.errorString()));
        return 1;
    }

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + QString::fromLatin1(display));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // The server asks no key; one named for another display would only be refused.
    environment.remove(QStringLiteral("XAUTHORITY"));
    environment.insert(QString::fromLatin1(OnServerMark), QStringLiteral("1"));

    QProcess child;
    EndWithParent(child);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), app.arguments().mid(1));
    child.waitForFinished(-1);
    const bool ended = child.exitStatus() == QProcess::NormalExit;
    if (!ended) {
        qCritical("The tests on display :%s ended abnormally (%s)", display.constData(),
                  qPrintable(child.errorString()));
    }
    server.terminate();
    if (!server.waitForFinished(5000)) {
        server.kill();
        server.waitForFinished();
    }
    return ended ? child.exitCode() : 1;
}

std::unique_ptr<TrainerWindows> ShowProgram(const QString& programDir, ShellServices services)
{
    std::unique_ptr<TrainerWindows> windows;
    {
        MessageBoxScript pictures;
        windows = StartUp(programDir, nullptr, std::move(services));
    }
    if (!windows) {
        return nullptr;
    }
    windows->mainForm->show();
    if (!QTest::qWaitForWindowExposed(windows->mainForm.get())) {
        return nullptr;
    }
    return windows;
}

QString Mismatch(QWidget* window, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    if (!QTest::qWaitForWindowExposed(window, timeoutMs)) {
        return QStringLiteral("\"%1\" never showed").arg(window->windowTitle());
    }
    QString difference;
    do {
        QCoreApplication::processEvents();
        difference = Compare(window);
        if (difference.isEmpty()) {
            return {};
        }
        QTest::qWait(50);
    } while (!deadline.hasExpired());
    return difference;
}

QString ListMismatch(QComboBox* box)
{
    box->showPopup();
    const QString difference = Mismatch(box->view()->window());
    box->hidePopup();
    return difference;
}

QString BoxMismatch(const std::function<void()>& open)
{
    std::optional<QString> difference;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) {
            return;
        }
        watch.stop();
        difference = Mismatch(box);
        box->done(0);
    });
    watch.start();
    open();
    return difference.value_or(QStringLiteral("no message box showed"));
}

} // namespace OnScreen
