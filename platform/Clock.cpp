#include "platform/Clock.h"

#include <QTime>

namespace {
QDateTime g_fixedNow;
}

namespace Clock {

QDateTime Now()
{
    return g_fixedNow.isValid() ? g_fixedNow : QDateTime::currentDateTime();
}

QDate Today()
{
    return Now().date();
}

void SetNow(const QDateTime& now)
{
    g_fixedNow = now;
}

void Advance(qint64 msecs)
{
    if (g_fixedNow.isValid()) {
        g_fixedNow = g_fixedNow.addMSecs(msecs);
    }
}

QString FormatDuration(const QDateTime& from, const QDateTime& to, const QString& format)
{
    constexpr qint64 day = 24LL * 60 * 60 * 1000;
    qint64 ms = from.msecsTo(to) % day;
    if (ms < 0) {
        ms += day;
    }
    return QTime(0, 0).addMSecs(static_cast<int>(ms)).toString(format);
}

} // namespace Clock
