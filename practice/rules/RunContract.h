#pragma once

#include "practice/rules/RunRules.h"

#include <QDateTime>
#include <QString>

// The public fields both run windows carry: the main window writes the
// settings of a run before it shows the window, and reads the results once
// the window has closed. Nothing resets them between runs; each keeps what
// was written last.
struct RunContract
{
    // Settings of the run.
    QString LXMode;        // run mode
    QString Test_ID;       // run id, the start moment as "yyyyMMddHHmmss" (its row may take a later second)
    qint32 Item_Index = 0; // ItemList index of the entry shown
    QString Item_Type;     // ItemType of the entry shown
    QString KeChengID;     // course id
    QString KeChengName;   // course name, shown and stored in the history row
    QString ZhangJieID;    // chapter or paper id; empty for a random exam
    QString ZhangJieName;  // chapter or paper name, shown and stored in the history row
    qint32 DanXunCnt = 0;  // single-choice questions to load
    qint32 DuoXuanCnt = 0; // multiple-choice questions to load
    qint32 PanDuanCnt = 0; // true/false questions to load
    qint32 FenXiCnt = 0;   // calculation and case questions to load, each
    QDateTime StartTime;   // start of the run, taken right after loading

    // Results of the last tally.
    qint32 YiLianXiCnt = 0;
    qint32 WeiLianXiCnt = 0;
    qint32 ZhengQueCnt = 0;
    qint32 CuoWuCnt = 0;
    qint64 ManFen = 0;
    qint64 DeFen = 0;

    // The run in the study history. RowStored: the history holds this run's
    // row under Test_ID, so that ending the run again (after a review
    // command) replaces it; until then an end claims a row of its own.
    // ResultStored: the last tally reached the history; false when the bank
    // refused it and the candidate left without saving, so that a review of
    // the run whose end is refused again offers the way out at once. The
    // start command, with each new run id, clears RowStored and sets
    // ResultStored again: a new run has stored nothing and been refused
    // nothing.
    bool RowStored = false;
    bool ResultStored = true;

    // Copies a tally into the result fields.
    void SetResults(const RunRules::RunTally& tally)
    {
        YiLianXiCnt = tally.YiLianXiCnt;
        WeiLianXiCnt = tally.WeiLianXiCnt;
        ZhengQueCnt = tally.ZhengQueCnt;
        CuoWuCnt = tally.CuoWuCnt;
        ManFen = tally.ManFen;
        DeFen = tally.DeFen;
    }
};
