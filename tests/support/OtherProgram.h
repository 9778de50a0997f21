#pragma once

#include "store/Query.h"
#include "store/Settings.h"

#include <QString>

#include <sqlcipher/sqlite3.h>

// Another copy of the program on the same bank, straight through the engine
// with the program's key, without any wait of its own: a lock held by the
// data module makes it fail at once. It runs in the test's process or in a
// child process of it.
class OtherProgram
{
public:
    explicit OtherProgram(const QString& path, int pageSize = TConnection::BankPageSize)
    {
        sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
        const QByteArray key = Settings::DatabasePassword().toUtf8();
        sqlite3_key(m_db, key.constData(), static_cast<int>(key.size()));
        exec(("pragma cipher_page_size = " + QByteArray::number(pageSize)).constData());
    }
    ~OtherProgram() { sqlite3_close(m_db); }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    int exec(const char* sql) { return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr); }

    // The first column of the first row of sql, as text; the engine's message
    // when it fails.
    QString value(const char* sql)
    {
        sqlite3_stmt* stmt = nullptr;
        QString result;
        if (sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
            result = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        } else {
            result = QString::fromUtf8(sqlite3_errmsg(m_db));
        }
        sqlite3_finalize(stmt);
        return result;
    }

private:
    sqlite3* m_db = nullptr;
};
