#include "store/Query.h"

#include "store/CutChange.h"
#include "store/DbError.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

#include <sqlcipher/sqlite3.h>

namespace {

QString engineMessage(sqlite3* db)
{
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
}

// Whether the engine, reading the bank now, would play its journal back:
// whether no other program holds the bank for the change the journal
// belongs to. The engine itself is asked, through a handle that may only
// read, which it answers with SQLITE_READONLY_ROLLBACK instead of playing the
// journal back. No key is needed: the engine asks before it reads a page.
bool journalWouldBePlayedBack(const QString& bank)
{
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(bank.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(db, 1);
        rc = sqlite3_exec(db, "select count(*) from sqlite_master", nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
    return rc == SQLITE_READONLY_ROLLBACK;
}

} // namespace

// ---------------------------------------------------------------- TConnection

TConnection::~TConnection()
{
    Close();
}

void TConnection::Open()
{
    if (m_db) {
        return;
    }
    // The bank comes with the program; a missing file is an error, never a new empty bank.
    const QFileInfo file(m_dataSource);
    if (!file.isFile()) {
        throw EDatabaseError(SQLITE_CANTOPEN, QStringLiteral("Could not find file '%1'.").arg(m_dataSource),
                             m_dataSource);
    }
    const QString notABank =
        QStringLiteral("Could not open database '%1': not a valid password, or not a question bank.").arg(m_dataSource);
    // The engine takes an empty file for an empty database and would write
    // into it on the first change: it is no bank, and stays as it is.
    if (file.size() == 0) {
        throw EDatabaseError(SQLITE_NOTADB, notABank, m_dataSource);
    }
    // A bank opened again is tried with the page size it was read with first.
    const bool legacy = m_pageSize == LegacyBankPageSize;
    std::vector<int> pageSizes{legacy ? LegacyBankPageSize : BankPageSize, legacy ? BankPageSize : LegacyBankPageSize};
    // A journal left by a change cut short is played back with the page size
    // the connection gives: its own is the only one tried. One the program
    // cannot read is left as it is, with the bank, for whoever can save what
    // they hold; unless it belongs to another program's change still under
    // way, which the engine waits for.
    const TCutChange cut = TCutChange::Find(m_dataSource);
    if (cut.state == TCutChange::State::Readable) {
        pageSizes = {cut.pageSize};
    } else if (cut.state == TCutChange::State::Unreadable && journalWouldBePlayedBack(m_dataSource)) {
        throw EDatabaseError(QStringLiteral("题库上次保存时被中断，留下的日志文件无法读取：\n%1\n"
                                            "请先将题库文件和这个日志文件各复制一份保存好，再换用完好的题库。")
                                 .arg(cut.journal),
                             QStringLiteral("The journal '%1' beside '%2' was not played back: %3.")
                                 .arg(cut.journal, m_dataSource, cut.fault));
    }
    for (const int pageSize : pageSizes) {
        if (sqlite3* db = openWithPageSize(pageSize)) {
            m_db = db;
            m_pageSize = pageSize;
            break;
        }
    }
    if (!m_db) {
        throw EDatabaseError(SQLITE_NOTADB, notABank, m_dataSource);
    }
    m_readOnly = sqlite3_db_readonly(m_db, "main") == 1;
    // The journal was played back: the bank must be whole before it is used.
    if (cut.state != TCutChange::State::None && TCutChange::Find(m_dataSource).state == TCutChange::State::None) {
        checkWhole();
    }
    // A bank holds tables; a readable file without any is some other database.
    sqlite3_stmt* stmt = nullptr;
    int tables = 0;
    if (sqlite3_prepare_v2(m_db, "select count(*) from sqlite_master where type = 'table'", -1, &stmt, nullptr)
            == SQLITE_OK
        && sqlite3_step(stmt) == SQLITE_ROW) {
        tables = sqlite3_column_int(stmt, 0);
    }
    sqlite3_finalize(stmt);
    if (tables == 0) {
        Close();
        throw EDatabaseError(SQLITE_NOTADB, notABank, m_dataSource);
    }
    // The engine's default cache (2 MB) is far smaller than a bank, so the
    // questions of a course would be decrypted again on every load. Room for
    // the whole of a small bank; for a large one, room for what a run loads
    // again and again (a chapter, a course's draw) without letting the cache
    // crowd out the entries of a review of the whole wrong-answer log.
    constexpr qint64 kMaxCacheKiB = 8 * 1024;
    const qint64 cacheKiB = std::clamp<qint64>(file.size() / 1024 + 1024, 2048, kMaxCacheKiB);
    ExecuteDirect(QStringLiteral("pragma cache_size = -%1").arg(cacheKiB));
}

// Opens the file with the key and page size. Returns nothing when they do not
// fit the file; any other failure (another program holding the file, the
// file unreadable) raises at once, as no other page size would fare better.
sqlite3* TConnection::openWithPageSize(int pageSize)
{
    sqlite3* db = nullptr;
    const QByteArray path = m_dataSource.toUtf8();
    const int rc = sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = engineMessage(db);
        sqlite3_close(db);
        throw EDatabaseError(rc, QStringLiteral("Could not open database '%1': %2").arg(m_dataSource, message),
                             m_dataSource);
    }
    // Failures carry the engine's extended codes, which tell the user more
    // than the primary ones: a journal that could not be deleted, say,
    // rather than just a disk error.
    sqlite3_extended_result_codes(db, 1);
    const QByteArray key = m_password.toUtf8();
    if (sqlite3_key(db, key.constData(), static_cast<int>(key.size())) != SQLITE_OK) {
        // The engine rejects an empty key without a message of its own ("not an error").
        sqlite3_close(db);
        throw EDatabaseError(SQLITE_NOTADB,
                             QStringLiteral("Could not open database '%1': not a valid password.").arg(m_dataSource),
                             m_dataSource);
    }
    // Another copy of the program may be writing: wait for it rather than fail.
    sqlite3_busy_handler(db, &TConnection::busyHandler, this);
    const QByteArray pragma = "pragma cipher_page_size = " + QByteArray::number(pageSize);
    int read = sqlite3_exec(db, pragma.constData(), nullptr, nullptr, nullptr);
    // The key is only checked when the file is first read: read the schema now
    // so that a wrong password fails here, with a message that says so.
    if (read == SQLITE_OK) {
        read = sqlite3_exec(db, "select count(*) from sqlite_master", nullptr, nullptr, nullptr);
    }
    if (read == SQLITE_OK) {
        return db;
    }
    const QString message = engineMessage(db);
    sqlite3_close(db);
    if (read == SQLITE_NOTADB) {
        return nullptr;
    }
    throw EDatabaseError(read, QStringLiteral("Could not open database '%1': %2").arg(m_dataSource, message),
                         m_dataSource);
}

int TConnection::busyHandler(void* connection, int count)
{
    // The engine's own steps: short at first, as most changes are short.
    static constexpr int stepsMs[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    auto* self = static_cast<TConnection*>(connection);
    if (self->m_busyTimeoutMs <= 0) {
        return 0;
    }
    if (count == 0) {
        self->m_waiting.start();
        if (self->m_waitNotice) {
            try {
                self->m_waitNotice();
            } catch (...) {
                // Nothing may cross the engine; the wait goes on unannounced.
            }
        }
    }
    const qint64 left = self->m_busyTimeoutMs - self->m_waiting.elapsed();
    if (left <= 0) {
        return 0;
    }
    const int step = stepsMs[std::min<size_t>(static_cast<size_t>(count), std::size(stepsMs) - 1)];
    sqlite3_sleep(static_cast<int>(std::min<qint64>(left, step)));
    return 1;
}

void TConnection::Close()
{
    if (m_db) {
        // A query's statement still compiled for this handle keeps it alive
        // until the query lets go of it (see TQuery::prepare).
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
    m_readOnly = false;
}

void TConnection::checkWhole()
{
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(m_db, "pragma quick_check(1)", -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
    }
    QString found;
    if (rc == SQLITE_ROW) {
        found = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    } else {
        found = engineMessage(m_db);
    }
    sqlite3_finalize(stmt);
    if (rc == SQLITE_ROW && found == QLatin1String("ok")) {
        return;
    }
    Close();
    throw EDatabaseError(
        rc == SQLITE_ROW ? SQLITE_CORRUPT : rc,
        QStringLiteral("The bank '%1' is not whole after a change cut short was put back: %2").arg(m_dataSource, found),
        m_dataSource);
}

bool TConnection::idle() const
{
    if (!m_db || sqlite3_get_autocommit(m_db) == 0) {
        return false;
    }
    for (sqlite3_stmt* stmt = sqlite3_next_stmt(m_db, nullptr); stmt; stmt = sqlite3_next_stmt(m_db, stmt)) {
        if (sqlite3_stmt_busy(stmt)) {
            return false;
        }
    }
    return true;
}

bool TConnection::fileMoved() const
{
    int moved = 0;
    return sqlite3_file_control(m_db, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved != 0;
}

void TConnection::reopen()
{
    // Should no bank be at the path any more, the connection stays closed and
    // says so, as at start-up, on this and every later use.
    Close();
    Open();
}

void TConnection::OpenForWriting()
{
    if (idle() && (m_readOnly || fileMoved())) {
        reopen();
    }
}

void TConnection::FollowMovedFile()
{
    if (idle() && fileMoved()) {
        reopen();
    }
}

void TConnection::CheckFileInPlace() const
{
    if (m_db && fileMoved()) {
        throw EDatabaseError(
            SQLITE_READONLY_DBMOVED,
            QStringLiteral("The file '%1' was moved, replaced or deleted during a change.").arg(m_dataSource),
            m_dataSource);
    }
}

sqlite3* TConnection::Handle()
{
    Open();
    return m_db;
}

void TConnection::ExecuteDirect(const QString& sql)
{
    sqlite3* db = Handle();
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        const QString message = error ? QString::fromUtf8(error) : engineMessage(db);
        sqlite3_free(error);
        throw EDatabaseError(rc, QStringLiteral("%1 (in statement: %2)").arg(message, sql), m_dataSource);
    }
}

// --------------------------------------------------------------- TTransaction

TTransaction::TTransaction(TConnection& connection)
    : m_connection(connection)
{
    m_connection.OpenForWriting();
    m_nested = sqlite3_get_autocommit(m_connection.Handle()) == 0;
    // The outer transaction takes the write lock at once, so that a change
    // waits for another writer at its start instead of failing half-way.
    m_connection.ExecuteDirect(m_nested ? QStringLiteral("savepoint part") : QStringLiteral("begin immediate"));
}

TTransaction::~TTransaction()
{
    if (!m_done) {
        try {
            m_connection.ExecuteDirect(m_nested ? QStringLiteral("rollback to part; release part")
                                                : QStringLiteral("rollback"));
        } catch (const EDatabaseError&) {
            // Nothing more can be done from a destructor; the engine has already
            // rolled back a transaction that failed this way.
        }
    }
}

void TTransaction::Commit()
{
    if (m_nested) {
        m_connection.ExecuteDirect(QStringLiteral("release part"));
        m_done = true;
        return;
    }
    // The engine looks for a moved file only where a change starts to write.
    // A file moved, replaced or deleted since (by a tool that syncs or backs
    // up files, say) would take the change away with it, and the file at the
    // path would never get it: the destructor undoes the change, and the next
    // try writes to the file now at the path.
    m_connection.CheckFileInPlace();
    m_connection.ExecuteDirect(QStringLiteral("commit"));
    m_done = true;
    // Moved while it committed: kept, but in a file that is no longer the bank.
    m_connection.CheckFileInPlace();
}

// --------------------------------------------------------------------- TQuery

TQuery::TQuery(TConnection& connection)
    : m_connection(connection)
{
}

TQuery::~TQuery()
{
    Close();
    sqlite3_finalize(m_prepared);
}

void TQuery::Close()
{
    // The compiled statement is kept: a loader runs the same text once per
    // question row, and compiling it anew each time would cost more than the
    // read itself.
    if (m_stmt) {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
        m_stmt = nullptr;
    }
    m_eof = true;
    m_released = false;
}

void TQuery::Release()
{
    if (m_stmt && !m_released) {
        sqlite3_reset(m_stmt);
        m_released = true;
    }
    m_eof = true;
}

void TQuery::SetSQL(const QString& sql)
{
    Close();
    m_sql = sql;
    m_params.clear();
}

void TQuery::SetParamText(const QString& name, const QString& value)
{
    m_params.emplace_back(name, QVariant(value));
}

void TQuery::SetParamInt(const QString& name, qint32 value)
{
    m_params.emplace_back(name, QVariant(value));
}

void TQuery::SetParamInt64(const QString& name, qint64 value)
{
    m_params.emplace_back(name, QVariant(value));
}

void TQuery::SetParamBool(const QString& name, bool value)
{
    m_params.emplace_back(name, QVariant(value));
}

void TQuery::fail(int engineCode, const QString& what) const
{
    throw EDatabaseError(engineCode, QStringLiteral("%1 (in statement: %2)").arg(what, m_sql.trimmed()),
                         m_connection.DataSource());
}

void TQuery::prepare()
{
    Close();
    sqlite3* db = m_connection.Handle();
    // A statement compiled for a handle since closed (the bank opened again)
    // is compiled anew; the old handle lives on until it is finalized, so no
    // new handle can have its address meanwhile.
    if (!m_prepared || m_preparedDb != db || m_preparedSql != m_sql) {
        sqlite3_finalize(m_prepared);
        m_prepared = nullptr;
        m_preparedDb = nullptr;
        m_columns.clear();
        const QByteArray sql = m_sql.toUtf8();
        sqlite3_stmt* stmt = nullptr;
        const int rc = sqlite3_prepare_v2(db, sql.constData(), static_cast<int>(sql.size()), &stmt, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(stmt);
            fail(rc, engineMessage(db));
        }
        m_prepared = stmt;
        m_preparedDb = db;
        m_preparedSql = m_sql;
        const int count = sqlite3_column_count(stmt);
        m_columns.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            m_columns.push_back(QString::fromUtf8(sqlite3_column_name(stmt, i)));
        }
    }
    m_stmt = m_prepared;
    for (const auto& [name, value] : m_params) {
        const QByteArray key = ':' + name.toUtf8();
        const int index = sqlite3_bind_parameter_index(m_stmt, key.constData());
        if (index == 0) {
            fail(SQLITE_RANGE, QStringLiteral("Parameter '%1' not found").arg(name));
        }
        int rc = SQLITE_OK;
        switch (value.typeId()) {
        case QMetaType::Bool: rc = sqlite3_bind_int(m_stmt, index, value.toBool() ? 1 : 0); break;
        case QMetaType::Int: rc = sqlite3_bind_int(m_stmt, index, value.toInt()); break;
        case QMetaType::LongLong: rc = sqlite3_bind_int64(m_stmt, index, value.toLongLong()); break;
        default: {
            const QByteArray text = value.toString().toUtf8();
            rc = sqlite3_bind_text(m_stmt, index, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            break;
        }
        }
        if (rc != SQLITE_OK) {
            fail(rc, engineMessage(db));
        }
    }
    // A parameter named in the text but never set would silently read as NULL.
    for (int i = 1; i <= sqlite3_bind_parameter_count(m_stmt); ++i) {
        const QString name = QString::fromUtf8(sqlite3_bind_parameter_name(m_stmt, i)).mid(1);
        const bool set = std::any_of(m_params.begin(), m_params.end(), [&](const auto& p) { return p.first == name; });
        if (!set) {
            fail(SQLITE_RANGE, QStringLiteral("No value given for parameter '%1'").arg(name));
        }
    }
}

void TQuery::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) {
        m_eof = false;
    } else if (rc == SQLITE_DONE) {
        // Every row is read; the engine has let go of the file already.
        Release();
    } else {
        fail(rc, engineMessage(m_connection.Handle()));
    }
}

void TQuery::Open()
{
    // A read starts on the file now at the bank's path (a change does so in
    // ExecSQL and in its transaction).
    Close();
    m_connection.FollowMovedFile();
    prepare();
    if (m_columns.empty()) {
        fail(SQLITE_MISUSE, QStringLiteral("Statement returns no rows"));
    }
    step();
}

void TQuery::Next()
{
    if (!m_stmt) {
        fail(SQLITE_MISUSE, QStringLiteral("Dataset not open"));
    }
    if (!m_eof) {
        step();
    }
}

int TQuery::FieldIndex(const QString& name) const
{
    if (!m_stmt) {
        fail(SQLITE_MISUSE, QStringLiteral("Dataset not open"));
    }
    for (size_t i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].compare(name, Qt::CaseInsensitive) == 0) {
            return static_cast<int>(i);
        }
    }
    fail(SQLITE_ERROR, QStringLiteral("Field '%1' not found").arg(name));
}

void TQuery::checkRow(int index) const
{
    if (!m_stmt) {
        fail(SQLITE_MISUSE, QStringLiteral("Dataset not open"));
    }
    if (m_eof) {
        fail(SQLITE_MISUSE, QStringLiteral("No current row to read field %1 from").arg(index));
    }
    if (index < 0 || static_cast<size_t>(index) >= m_columns.size()) {
        fail(SQLITE_ERROR, QStringLiteral("Field %1 not found").arg(index));
    }
}

int TQuery::column(const QString& name) const
{
    if (!m_stmt) {
        fail(SQLITE_MISUSE, QStringLiteral("Dataset not open"));
    }
    if (m_eof) {
        fail(SQLITE_MISUSE, QStringLiteral("No current row to read field '%1' from").arg(name));
    }
    // The first column of that name, without regard to case.
    return FieldIndex(name);
}

bool TQuery::FieldIsNull(const QString& name) const
{
    return sqlite3_column_type(m_stmt, column(name)) == SQLITE_NULL;
}

QString TQuery::FieldText(const QString& name) const
{
    return FieldText(column(name));
}

qint32 TQuery::FieldInt(const QString& name) const
{
    return FieldInt(column(name));
}

bool TQuery::FieldBool(const QString& name) const
{
    return FieldBool(column(name));
}

QByteArrayView TQuery::FieldBytes(int index) const
{
    checkRow(index);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, index));
    if (!text) {
        return QByteArrayView();
    }
    return QByteArrayView(text, sqlite3_column_bytes(m_stmt, index));
}

QString TQuery::FieldText(int index) const
{
    const QByteArrayView bytes = FieldBytes(index);
    return bytes.isNull() ? QString() : QString::fromUtf8(bytes);
}

qint32 TQuery::FieldInt(int index) const
{
    checkRow(index);
    const QString& name = m_columns[static_cast<size_t>(index)];
    switch (sqlite3_column_type(m_stmt, index)) {
    case SQLITE_NULL: return 0;
    case SQLITE_INTEGER: {
        const sqlite3_int64 v = sqlite3_column_int64(m_stmt, index);
        if (v < INT32_MIN || v > INT32_MAX) {
            fail(SQLITE_MISMATCH,
                 QStringLiteral("Field '%1': %2 is not a 32-bit integer").arg(name, QString::number(v)));
        }
        return static_cast<qint32>(v);
    }
    default: {
        bool ok = false;
        const QString text = FieldText(index);
        const qint32 v = text.trimmed().toInt(&ok);
        if (!ok) {
            fail(SQLITE_MISMATCH, QStringLiteral("Field '%1': '%2' is not a valid integer value").arg(name, text));
        }
        return v;
    }
    }
}

bool TQuery::FieldBool(int index) const
{
    checkRow(index);
    switch (sqlite3_column_type(m_stmt, index)) {
    case SQLITE_NULL: return false;
    case SQLITE_INTEGER:
        // Any value but 0 is set: the original bank format stores true as -1.
        return sqlite3_column_int64(m_stmt, index) != 0;
    default: {
        const QString text = FieldText(index).trimmed();
        if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || text == QLatin1String("1")
            || text == QLatin1String("-1")) {
            return true;
        }
        if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || text == QLatin1String("0")) {
            return false;
        }
        fail(SQLITE_MISMATCH, QStringLiteral("Field '%1': '%2' is not a valid Boolean value")
                                  .arg(m_columns[static_cast<size_t>(index)], text));
    }
    }
}

int TQuery::RecordCount()
{
    if (!m_stmt) {
        fail(SQLITE_MISUSE, QStringLiteral("Dataset not open"));
    }
    // The same statement with the same values, run to its end on a second
    // handle. Wrapping the text in "select count(*) from (...)" instead would
    // break on a statement that ends in ';' or in a comment.
    TQuery counter(m_connection);
    counter.m_sql = m_sql;
    counter.m_params = m_params;
    counter.prepare();
    int rows = 0;
    for (counter.step(); !counter.m_eof; counter.step()) {
        ++rows;
    }
    return rows;
}

int TQuery::ExecSQL()
{
    Close();
    m_connection.OpenForWriting();
    prepare();
    sqlite3* db = m_connection.Handle();
    const int rc = sqlite3_step(m_stmt);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        const QString message = engineMessage(db);
        Close();
        fail(rc, message);
    }
    const int changed = sqlite3_changes(db);
    Close();
    return changed;
}
