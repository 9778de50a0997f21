#include "store/DataModule.h"

#include "store/Codec.h"
#include "store/Globals.h"
#include "store/PasswordHash.h"
#include "store/Settings.h"

#include <QFileInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <vector>

TDataModuleMain::TDataModuleMain()
    : ADOQueryM(ADOConnection)
    , ADOQuerySub(ADOConnection)
    , m_textKey(Settings::QuestionTextKey())
    , m_passwordWorkFactor(Settings::PasswordWorkFactor())
    , m_dummyPassHash(PasswordHash::DummyHash(m_passwordWorkFactor))
    , m_passwordCheck(PasswordHash::Verify)
{
    DataModuleCreate();
}

void TDataModuleMain::SetPasswordWorkFactor(int iterations)
{
    m_passwordWorkFactor = iterations;
    m_dummyPassHash = PasswordHash::DummyHash(iterations);
}

void TDataModuleMain::DataModuleCreate()
{
    ADOConnection.SetDataSource(AppPath(QStringLiteral("Data"), QStringLiteral("sys.mdb")));
    ADOConnection.SetPassword(Settings::DatabasePassword());
}

bool TDataModuleMain::BankReadOnly()
{
    ADOConnection.Open();
    return ADOConnection.ReadOnly();
}

QString TDataModuleMain::BankFolder() const
{
    return QFileInfo(ADOConnection.DataSource()).absolutePath();
}

bool TDataModuleMain::BankFolderWritable() const
{
    // A file made and removed again, as the engine makes its journal: the
    // folder's mode alone does not tell (a file system mounted read-only, or
    // who the program runs as).
    QTemporaryFile probe(BankFolder() + QStringLiteral("/.sys.mdb-XXXXXX"));
    return probe.open();
}

QString TDataModuleMain::EcStr(const QString& instr) const
{
    return EncodeQuestionText(instr, m_textKey);
}

QString TDataModuleMain::DcStr(const QString& instr) const
{
    return DecodeQuestionText(instr, m_textKey);
}

QString TDataModuleMain::DcStr(QByteArrayView instr) const
{
    return DecodeQuestionText(instr, m_textKey);
}

bool TDataModuleMain::HasIndex(const QString& name)
{
    ADOQueryM.Close();
    ADOQueryM.SetSQL(QStringLiteral("select count(*) as cnt from sqlite_master where type = 'index' and name = :NAME"));
    ADOQueryM.SetParamText(QStringLiteral("NAME"), name);
    ADOQueryM.Open();
    const bool found = ADOQueryM.FieldInt(QStringLiteral("cnt")) > 0;
    ADOQueryM.Close();
    return found;
}

namespace {

// A row of a range found by the day index costs about this many times a row
// read straight through, in log order or in the order of the (question, day)
// index: it is sorted into log order, or by question, before it is used (the
// store benchmark measures the two ways on logs of 1 and 3 million rows).
constexpr double kSortedRowCost = 6.0;

// Rows spread evenly over the log, looked at to learn where a range lies.
constexpr int kLogProbes = 64;

// Where a range lies in the log, as a few rows spread evenly over it tell.
struct LogSample
{
    double rows = 0;          // the log's rows, from its first and last row id
    std::vector<bool> probes; // whether each probe's row is of the range, in log order

    double rowsPerProbe() const { return probes.empty() ? 0 : rows / static_cast<double>(probes.size()); }

    double rangeRows() const
    {
        return rowsPerProbe() * static_cast<double>(std::count(probes.begin(), probes.end(), true));
    }

    // The rows read in log order until the range has given `keep` of its rows.
    double rowsBeforeKept(double keep) const
    {
        double read = 0;
        double kept = 0;
        for (const bool inRange : probes) {
            if (inRange && kept + rowsPerProbe() >= keep) {
                return read + (keep - kept);
            }
            read += rowsPerProbe();
            kept += inRange ? rowsPerProbe() : 0;
        }
        return read;
    }
};

LogSample sampleLog(TQuery& q, const QString& day)
{
    LogSample sample;
    q.Close();
    q.SetSQL(QStringLiteral("select (select min(rowid) from tabErrItemHisLog) as LU_FIRST, (select max(rowid) from "
                            "tabErrItemHisLog) as LU_LAST"));
    q.Open();
    const bool empty = q.FieldIsNull(QStringLiteral("LU_FIRST"));
    const qint64 first = q.FieldBytes(q.FieldIndex(QStringLiteral("LU_FIRST"))).toLongLong();
    const qint64 last = q.FieldBytes(q.FieldIndex(QStringLiteral("LU_LAST"))).toLongLong();
    q.Close();
    if (empty) {
        return sample;
    }
    sample.rows = static_cast<double>(last) - static_cast<double>(first) + 1;
    // Each probe is the first row at or after an evenly spaced row id, probe
    // k at first + k * span / probes. Row ids may lie as far apart as the
    // whole 64-bit range, so the span is taken as step * probes + rest,
    // worked out in unsigned numbers, where it fits, and each probe's row id
    // is the last one's plus a step and its share of the rest: every sum
    // stays between first and last, where the engine's integer arithmetic
    // keeps it exact (past its range it would turn to an inexact real).
    const quint64 probes = kLogProbes;
    const quint64 gap = static_cast<quint64>(last) - static_cast<quint64>(first); // span - 1
    const quint64 step = gap / probes + (gap % probes + 1) / probes;
    const quint64 rest = (gap % probes + 1) % probes;
    q.SetSQL(QStringLiteral("with recursive probe(k, at) as (select 0, :FIRST union all select k + 1, at + :STEP + "
                            "((k + 1) * :REST / :PROBES - k * :REST / :PROBES) from probe where k + 1 < :PROBES) "
                            "select (select ERR_DATE >= :ERR_DATE from tabErrItemHisLog where rowid >= at order by "
                            "rowid limit 1) as LU_IN from probe"));
    q.SetParamInt(QStringLiteral("PROBES"), kLogProbes);
    q.SetParamText(QStringLiteral("ERR_DATE"), day);
    q.SetParamInt64(QStringLiteral("FIRST"), first);
    q.SetParamInt64(QStringLiteral("STEP"), static_cast<qint64>(step));
    q.SetParamInt64(QStringLiteral("REST"), static_cast<qint64>(rest));
    q.Open();
    const int in = q.FieldIndex(QStringLiteral("LU_IN"));
    for (; !q.Eof(); q.Next()) {
        sample.probes.push_back(q.FieldBool(in));
    }
    q.Close();
    return sample;
}

} // namespace

TDataModuleMain::LogRead TDataModuleMain::ChooseLogRead(const QString& day, qint32 keep)
{
    LogRead read = m_logRead;
    if (!HasIndex(QStringLiteral("ixErrDay"))) {
        read = LogRead::WholeLog;
    } else if (keep <= 0 && !HasIndex(QStringLiteral("ixErrItemDay"))) {
        read = LogRead::ByDayIndex;
    } else if (read == LogRead::ByCost) {
        // The load reads the log in log order up to its last question kept;
        // the count reads all of the (question, day) index.
        const LogSample sample = sampleLog(ADOQueryM, day);
        const double straight = keep > 0 ? sample.rowsBeforeKept(keep) : sample.rows;
        read = kSortedRowCost * sample.rangeRows() <= straight ? LogRead::ByDayIndex : LogRead::WholeLog;
    }
    m_lastLogRead = read;
    return read;
}
