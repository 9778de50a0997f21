#pragma once

#include <QByteArray>
#include <QString>

#include <csignal>
#include <functional>

#include <sys/wait.h>
#include <unistd.h>

// Runs work in a child process of the test and tells how it ended, so that a
// crash (of the engine, say) fails the case that meets it instead of ending
// the test program and every case after it. What work returns comes back as
// the result; a child that dies gives "signal N", one that raises or leaves
// otherwise "exit N".
inline QString InChildProcess(const std::function<QString()>& work)
{
    int channel[2];
    if (pipe(channel) != 0) {
        return QStringLiteral("no pipe");
    }
    const pid_t child = fork();
    if (child == 0) {
        // The test framework's crash report is for the test program itself.
        for (const int sig : {SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL}) {
            std::signal(sig, SIG_DFL);
        }
        close(channel[0]);
        int code = 0;
        QByteArray said;
        try {
            said = work().toUtf8();
        } catch (...) {
            code = 2;
        }
        for (qsizetype at = 0; at < said.size();) {
            const ssize_t n = write(channel[1], said.constData() + at, static_cast<size_t>(said.size() - at));
            if (n <= 0) {
                break;
            }
            at += n;
        }
        _exit(code);
    }
    close(channel[1]);
    QByteArray said;
    char buffer[4096];
    for (ssize_t n; child > 0 && (n = read(channel[0], buffer, sizeof buffer)) > 0;) {
        said.append(buffer, n);
    }
    close(channel[0]);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) {
        return QStringLiteral("no child process");
    }
    if (WIFSIGNALED(status)) {
        return QStringLiteral("signal %1").arg(WTERMSIG(status));
    }
    if (WEXITSTATUS(status) != 0) {
        return QStringLiteral("exit %1").arg(WEXITSTATUS(status));
    }
    return QString::fromUtf8(said);
}
