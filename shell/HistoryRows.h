#pragma once

#include <QString>

// How one study-history row is shown.

// The run id "yyyymmddhhnnss" as "yyyy-mm-dd hh:nn" (no seconds); the parts
// a short id lacks stay empty.
QString RunDateText(const QString& runId);

// Right answers as a whole percentage of right and wrong ones, halves going
// up; 0 when either count is no whole number or both are 0.
int AccuracyRate(const QString& right, const QString& wrong);
