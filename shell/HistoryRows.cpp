#include "shell/HistoryRows.h"

#include "shell/RoundedQuotient.h"
#include "store/Records.h"

QString RunDateText(const QString& runId)
{
    return runId.mid(0, 4) + QLatin1Char('-') + runId.mid(4, 2) + QLatin1Char('-') + runId.mid(6, 2) + QLatin1Char(' ')
           + runId.mid(8, 2) + QLatin1Char(':') + runId.mid(10, 2);
}

int AccuracyRate(const QString& right, const QString& wrong)
{
    bool rightOk = false;
    bool wrongOk = false;
    const qint64 r = right.toLongLong(&rightOk);
    const qint64 w = wrong.toLongLong(&wrongOk);
    // A count that is no whole number, or a negative one, is out of range:
    // the row has the rate of an empty one rather than 500% or -100%.
    if (!rightOk || !wrongOk || r < 0 || w < 0 || (r == 0 && w == 0)) {
        return 0;
    }
    // Two counts of 63 bits add up within 64 unsigned ones; the share is at
    // most 1, so its hundredths are the rate.
    const RoundedQuotient share = DivideRounded(quint64(r), quint64(r) + quint64(w), 2);
    return static_cast<int>(share.whole * 100 + share.decimals);
}

HistoryCells RowCells(const TXueXiLog& log)
{
    const QString rate = QString::number(AccuracyRate(log.T_true, log.T_false)) + QLatin1Char('%');
    return {RunDateText(log.T_ID), log.T_true, log.T_false, log.T_notdo, log.T_havdo, log.T_time,
            log.T_score,           rate,       log.T_type};
}
