#pragma once

#include <QByteArrayView>
#include <QElapsedTimer>
#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// The one connection to the encrypted bank file. It opens on first use and
// stays open until it is destroyed; opening never creates a file.
class TConnection
{
public:
    // Banks are written with 4 KiB pages so that a question row fits in its
    // page; banks of the first releases use the engine's old default of 1 KiB.
    // The engine cannot tell from an encrypted file which one it has, so the
    // connection tries the current size first, then the old one.
    static constexpr int BankPageSize = 4096;
    static constexpr int LegacyBankPageSize = 1024;
    // How long a statement waits for another copy of the program to finish
    // its change before it gives up.
    static constexpr int DefaultBusyTimeoutMs = 5000;

    TConnection() = default;
    ~TConnection();
    TConnection(const TConnection&) = delete;
    TConnection& operator=(const TConnection&) = delete;

    void SetDataSource(const QString& path) { m_dataSource = path; }
    void SetPassword(const QString& password) { m_password = password; }
    const QString& DataSource() const { return m_dataSource; }
    // Takes effect at once, on an open bank too.
    void SetBusyTimeout(int milliseconds) { m_busyTimeoutMs = milliseconds; }
    // Called once each time a statement starts to wait for another program's
    // change, so that the user can be shown that the program waits. It must
    // not raise.
    void SetWaitNotice(std::function<void()> notice) { m_waitNotice = std::move(notice); }

    bool Connected() const { return m_db != nullptr; }
    void Open(); // raises EDatabaseError naming the file
    void Close();

    // Whether the open bank can only be read: the engine opens a file it may
    // not write to (a write-protected bank) for reading only, and says nothing.
    bool ReadOnly() const { return m_readOnly; }
    // Before a change: a bank opened for reading only stays so however its
    // file changes, so it is opened again (same key, page size and settings),
    // and a change tried once the protection is gone can be kept. A bank file
    // moved or replaced since it was opened (by a tool that syncs or backs up
    // files, say) is let go of, and the file now at the path is opened: the
    // engine refuses every change to a file that is no longer at its path.
    // Nothing happens inside a transaction or while a read is under way,
    // which both need the handle they have.
    void OpenForWriting();
    // Before a read: the same for a bank file moved or replaced, so that what
    // is read is what the file at the path holds.
    void FollowMovedFile();
    // Raises the refusal of a change when the file the open handle holds is
    // no longer the one at the path: moved or replaced, or deleted.
    void CheckFileInPlace() const;

    // The open handle, opening first if need be.
    sqlite3* Handle();

    // Runs statements that return no rows (transaction control, schema).
    void ExecuteDirect(const QString& sql);

    // The page size of the open bank file (BankPageSize or LegacyBankPageSize).
    int PageSize() const { return m_pageSize; }

private:
    sqlite3* openWithPageSize(int pageSize);
    // After a journal was played back: raises EDatabaseError, the bank closed,
    // unless the engine finds the bank whole.
    void checkWhole();
    // Whether the open handle may be let go of: no transaction is open and
    // no read is under way.
    bool idle() const;
    // Whether the file the open handle holds is no longer the one at the path.
    bool fileMoved() const;
    void reopen();
    // The engine's busy handler: waits a little longer, or (returning 0)
    // gives up once the wait has lasted the busy timeout.
    static int busyHandler(void* connection, int count);

    QString m_dataSource;
    QString m_password;
    int m_busyTimeoutMs = DefaultBusyTimeoutMs;
    std::function<void()> m_waitNotice;
    QElapsedTimer m_waiting; // since the present wait began
    int m_pageSize = 0;
    bool m_readOnly = false;
    sqlite3* m_db = nullptr;
};

// A change that is kept whole or not at all: the destructor rolls back
// unless Commit() was called. Inside another transaction it becomes a part of
// that one (a savepoint), so an operation that keeps its own change whole can
// also be one step of a larger change.
//
// The outer Commit() keeps the change only in the file at the bank's path.
// It raises, the change undone, when the file was moved, replaced or deleted
// while the change was made; and it raises after the commit when that
// happened while it committed: the change is then in a file that is no
// longer the bank, and must not be told as kept.
class TTransaction
{
public:
    explicit TTransaction(TConnection& connection);
    ~TTransaction();
    TTransaction(const TTransaction&) = delete;
    TTransaction& operator=(const TTransaction&) = delete;

    void Commit();
    // True when this change is a part of another one: its Commit() keeps
    // nothing for good until the outer change commits.
    bool Nested() const { return m_nested; }

private:
    TConnection& m_connection;
    bool m_nested = false;
    bool m_done = false;
};

// A statement over the connection: set its text, bind named parameters
// (":NAME" in the text), then either open it and read rows forward by column
// name, or execute it. Every value is bound, never written into the text.
class TQuery
{
public:
    explicit TQuery(TConnection& connection);
    ~TQuery();
    TQuery(const TQuery&) = delete;
    TQuery& operator=(const TQuery&) = delete;

    void Close();
    bool Active() const { return m_stmt != nullptr; }
    // Ends the read but leaves the query open at its end: the engine lets go
    // of the rows (and of the file, so another program may write to it). A
    // read that reaches its last row does this by itself.
    void Release();

    // Replaces the statement text (the query is closed first) and forgets the parameters.
    void SetSQL(const QString& sql);
    const QString& SQL() const { return m_sql; }

    void SetParamText(const QString& name, const QString& value);
    void SetParamInt(const QString& name, qint32 value);
    void SetParamInt64(const QString& name, qint64 value);
    void SetParamBool(const QString& name, bool value);

    // Runs the statement and stands on its first row (or at its end).
    void Open();
    bool Eof() const { return m_eof; }
    void Next();

    // Columns of the current row by name, without regard to case. A column
    // without a value reads as "", 0 or false; a value of another kind raises.
    QString FieldText(const QString& name) const;
    qint32 FieldInt(const QString& name) const;
    bool FieldBool(const QString& name) const;
    bool FieldIsNull(const QString& name) const;

    // The same by position: FieldIndex finds a column once per statement, so
    // that a loader reading many rows does not look its columns up per row.
    int FieldIndex(const QString& name) const;
    QString FieldText(int index) const;
    qint32 FieldInt(int index) const;
    bool FieldBool(int index) const;
    // The column's text as the engine holds it (UTF-8), valid until the next
    // move of the read; empty for a column without a value.
    QByteArrayView FieldBytes(int index) const;

    // Number of rows of the open result (counted by the engine, the read stays where it is).
    int RecordCount();

    // Runs a statement that returns no rows; returns the number of rows changed.
    int ExecSQL();

private:
    void prepare();
    void step();
    int column(const QString& name) const;
    void checkRow(int index) const;
    // Raises EDatabaseError: engineCode chooses what the user is told, what
    // names the fault for whoever must fix it.
    [[noreturn]] void fail(int engineCode, const QString& what) const;

    TConnection& m_connection;
    QString m_sql;
    std::vector<std::pair<QString, QVariant>> m_params;
    sqlite3_stmt* m_stmt = nullptr;     // the statement while the query is open
    sqlite3_stmt* m_prepared = nullptr; // kept compiled across Close() while the text stays the same
    sqlite3* m_preparedDb = nullptr;
    QString m_preparedSql;
    std::vector<QString> m_columns; // result column names, by index
    bool m_eof = true;
    bool m_released = false; // the engine statement is reset, the query stays open at its end
};
