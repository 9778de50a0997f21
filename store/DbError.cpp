#include "store/DbError.h"

#include <sqlcipher/sqlite3.h>

namespace {

// The one place where an engine result turns into words for the user.
QString notice(int engineCode, const QString& file)
{
    // Extended codes (SQLITE_IOERR_WRITE, SQLITE_BUSY_SNAPSHOT ...) share the
    // advice of their primary code.
    switch (engineCode & 0xff) {
    case SQLITE_CANTOPEN: return QStringLiteral("找不到题库文件：%1").arg(file);
    case SQLITE_NOTADB: return QStringLiteral("无法读取题库文件：密码不对，或者它不是题库。");
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return QStringLiteral("题库正被其他程序使用，请稍后再试。");
    case SQLITE_FULL:
    case SQLITE_READONLY: return QStringLiteral("题库无法写入（磁盘已满或只读），请腾出磁盘空间或取消只读后再试。");
    case SQLITE_IOERR: return QStringLiteral("读写题库文件时出错，请检查磁盘后再试。");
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
