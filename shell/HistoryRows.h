#pragma once

#include <QString>

#include <array>

class TXueXiLog;

// How one study-history row is shown.

// The run id "yyyymmddhhnnss" as "yyyy-mm-dd hh:nn" (no seconds); the parts
// a short id lacks stay empty.
QString RunDateText(const QString& runId);

// Right answers as a whole percentage of right and wrong ones, halves going
// up, so from 0 to 100; 0 when either count is no whole number or negative,
// or both are 0. The grid and the curve both show it.
int AccuracyRate(const QString& right, const QString& wrong);

// The texts of a row's grid cells, column by column: date, right, wrong, not
// done, done, time, score, rate with "%", run type.
using HistoryCells = std::array<QString, 9>;
HistoryCells RowCells(const TXueXiLog& log);
