#pragma once

#include <QDirIterator>
#include <QFile>
#include <QString>

#include <pwd.h>
#include <sys/fsuid.h>
#include <unistd.h>

// Write protection as a user meets it. Root may write any file whatever its
// mode, so while an instance lives, tests that run as root reach files as the
// user "nobody" does (this thread's file-system user), and the folder given
// (a test's temporary program folder) with all it holds belongs to that user,
// who can protect and free them again. A test that does not run as root is a
// user whom protection binds already, and nothing changes.
class NotRoot
{
public:
    explicit NotRoot(const QString& folder)
    {
        if (geteuid() != 0) {
            return;
        }
        const passwd* nobody = getpwnam("nobody");
        const uid_t uid = nobody ? nobody->pw_uid : 65534;
        const gid_t gid = nobody ? nobody->pw_gid : 65534;
        own(folder, uid, gid);
        QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            own(it.next(), uid, gid);
        }
        setfsuid(uid);
        m_switched = true;
    }
    ~NotRoot()
    {
        if (m_switched) {
            setfsuid(0);
        }
    }
    NotRoot(const NotRoot&) = delete;
    NotRoot& operator=(const NotRoot&) = delete;

private:
    static void own(const QString& path, uid_t uid, gid_t gid)
    {
        [[maybe_unused]] const int rc = chown(QFile::encodeName(path).constData(), uid, gid);
    }

    bool m_switched = false;
};
