#include "store/DbError.h"

#include <QFile>
#include <QFileInfo>

#include <sqlcipher/sqlite3.h>

namespace {

QString diskFault()
{
    return QStringLiteral("读写题库文件时出错，请检查磁盘后再试。");
}

QString folderClosed(const QString& file)
{
    return QStringLiteral("题库所在文件夹无法写入：%1").arg(QFileInfo(file).absolutePath());
}

QString missing(const QString& file)
{
    return QStringLiteral("找不到题库文件：%1").arg(file);
}

// The engine gives one code for every file it could not open: the bank
// itself, or the journal it keeps a change in beside the bank. Which one it
// was, the file system tells.
QString cannotOpen(const QString& file)
{
    const QFileInfo bank(file);
    if (!bank.isFile()) {
        return missing(file);
    }
    if (QFile readable(file); !readable.open(QIODevice::ReadOnly)) {
        return QStringLiteral("题库文件无法读取，请检查它的权限：%1").arg(file);
    }
    return folderClosed(file);
}

// The one place where an engine result turns into words for the user.
QString notice(int engineCode, const QString& file)
{
    // Extended codes (SQLITE_IOERR_WRITE, SQLITE_BUSY_SNAPSHOT ...) share the
    // advice of their primary code.
    switch (engineCode & 0xff) {
    case SQLITE_CANTOPEN: return cannotOpen(file);
    case SQLITE_NOTADB: return QStringLiteral("无法读取题库文件：密码不对，或者它不是题库。");
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return QStringLiteral("题库正被其他程序使用，请稍后再试。");
    case SQLITE_FULL: return QStringLiteral("磁盘已满，题库无法写入，请腾出磁盘空间后再试。");
    case SQLITE_READONLY:
        switch (engineCode) {
        // The file was moved or replaced while the program held it; the
        // connection opens the one now at the path on the next try. A file
        // deleted leaves nothing to try again on until it is put back.
        case SQLITE_READONLY_DBMOVED:
            if (!file.isEmpty() && !QFileInfo(file).isFile()) {
                return missing(file);
            }
            return QStringLiteral("题库文件在本程序运行时被移走或替换，请再试一次。");
        // The shared-memory files of a write-ahead log: not the bank's own protection.
        case SQLITE_READONLY_RECOVERY:
        case SQLITE_READONLY_CANTLOCK: return diskFault();
        // The file or its file system is write-protected.
        default: return QStringLiteral("题库为只读，无法写入，请取消题库文件的只读属性后再试。");
        }
    case SQLITE_IOERR:
        // A change cut short (the program ended in a save) leaves its journal
        // beside the bank; the engine puts the bank back from it, then must
        // delete it, which a folder closed to writing refuses. The disk is fine.
        if (engineCode == SQLITE_IOERR_DELETE) {
            return folderClosed(file);
        }
        return diskFault();
    case SQLITE_CORRUPT: return QStringLiteral("题库文件已损坏，请换用完好的题库。");
    case SQLITE_NOMEM: return QStringLiteral("内存不足，请关闭其他程序后再试。");
    default: return QStringLiteral("题库内容与本程序不符，无法完成此操作，请换用完好的题库。");
    }
}

} // namespace

EDatabaseError::EDatabaseError(int engineCode, const QString& detail, const QString& file)
    : EUserError(notice(engineCode, file), detail)
{
}
