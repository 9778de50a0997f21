#pragma once

#include <QString>
#include <QVariant>

#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// The one connection to the encrypted bank file. It opens on first use and
// stays open until it is destroyed; opening never creates a file.
class TConnection
{
public:
    TConnection() = default;
    ~TConnection();
    TConnection(const TConnection&) = delete;
    TConnection& operator=(const TConnection&) = delete;

    void SetDataSource(const QString& path) { m_dataSource = path; }
    void SetPassword(const QString& password) { m_password = password; }
    const QString& DataSource() const { return m_dataSource; }

    bool Connected() const { return m_db != nullptr; }
    void Open();  // raises EDatabaseError naming the file
    void Close();

    // The open handle, opening first if need be.
    sqlite3* Handle();

    // Runs statements that return no rows (transaction control, schema).
    void ExecuteDirect(const QString& sql);

private:
    QString m_dataSource;
    QString m_password;
    sqlite3* m_db = nullptr;
};

// A change that is kept whole or not at all: the destructor rolls back
// unless Commit() was called.
class TTransaction
{
public:
    explicit TTransaction(TConnection& connection);
    ~TTransaction();
    TTransaction(const TTransaction&) = delete;
    TTransaction& operator=(const TTransaction&) = delete;

    void Commit();

private:
    TConnection& m_connection;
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

    // Replaces the statement text (the query is closed first) and forgets the parameters.
    void SetSQL(const QString& sql);
    const QString& SQL() const { return m_sql; }

    void SetParamText(const QString& name, const QString& value);
    void SetParamInt(const QString& name, qint32 value);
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

    // Number of rows of the open result (counted by the engine, the read stays where it is).
    int RecordCount();

    // Runs a statement that returns no rows; returns the number of rows changed.
    int ExecSQL();

private:
    void prepare();
    void step();
    int column(const QString& name) const;
    [[noreturn]] void fail(const QString& what) const;

    TConnection& m_connection;
    QString m_sql;
    std::vector<std::pair<QString, QVariant>> m_params;
    sqlite3_stmt* m_stmt = nullptr;     // the statement while the query is open
    sqlite3_stmt* m_prepared = nullptr; // kept compiled across Close() while the text stays the same
    sqlite3* m_preparedDb = nullptr;
    QString m_preparedSql;
    std::vector<QString> m_columns; // result column names, by index
    bool m_eof = true;
};
