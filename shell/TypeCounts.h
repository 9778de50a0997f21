#pragma once

#include <QtGlobal>

// Questions of a chapter, paper or review per category, as the store counts
// them: single choice, multiple choice, true/false and the analysis category
// (calculation and case questions together).
struct TypeCounts
{
    qint32 dan = 0;
    qint32 duo = 0;
    qint32 pan = 0;
    qint32 fen = 0;

    // Summed wide: four counts near the top of their range never wrap.
    qint64 total() const { return qint64{dan} + duo + pan + fen; }
};
