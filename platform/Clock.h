#pragma once

#include <QDateTime>

// The one clock of the program. Run ids, log days, elapsed times and the
// exam countdown all read it, so a test can set the time and step it.
namespace Clock {

QDateTime Now();
QDate Today();

// Tests only: fix the time that Now() returns; an invalid value goes back
// to the real clock.
void SetNow(const QDateTime& now);
void Advance(qint64 msecs);

// A duration shown as a time of day: it starts again at 00 hours after 24.
QString FormatDuration(const QDateTime& from, const QDateTime& to, const QString& format);

} // namespace Clock
