#pragma once

#include "store/Records.h"
#include "store/StringList.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <optional>

class TDataModuleMain;

// The rules that the chapter-practice window and the mock-exam window share:
// run modes, loading by type, the step filter, the essence toggle, choice
// answers and the tally that ends a run. No widgets here: the windows apply
// the rules to their controls.

// Run modes (LXMode).
inline const QString LXModeFirst = QStringLiteral("First");         // a fresh run from a start command
inline const QString LXModeNew = QStringLiteral("new");             // redo the kept run, answers cleared
inline const QString LXModeView = QStringLiteral("view");           // browse the kept run with answers shown
inline const QString LXModeError = QStringLiteral("error");         // only the wrongly answered entries
inline const QString LXModeNotFinish = QStringLiteral("notfinish"); // only the unanswered entries
inline const QString LXModeJingHua = QStringLiteral("JingHua");     // essence review (practice window)
inline const QString LXModeCuoTi = QStringLiteral("CuoTi");         // wrong-question review (practice window)

namespace RunRules {

// Which window steps: the practice window also runs the two reviews, which
// step like a fresh run; the exam window knows no such modes.
enum class RunWindow { Practice, Exam };

bool StepsPlainly(const QString& mode, RunWindow window);

// A run that is there to be answered (a fresh run, a redo and the two
// reviews) opens with the answers out of sight, whatever the last run left
// open; "view" opens them itself, and the two filtering modes keep them as
// the user had them.
bool OpensWithAnswersHidden(const QString& mode);

// Loads a fresh run into ItemList (emptied first) by type, in the order the
// run steps through them: up to danXuan single-choice, duoXuan multiple-choice
// and panDuan true/false questions, then up to fenXi calculation and fenXi
// case questions. source is a chapter or paper id, or with random a course id
// whose chapters and papers are drawn from at random. Database errors raise.
void LoadByType(TDataModuleMain& db, const QString& source, qint32 danXuan, qint32 duoXuan, qint32 panDuan,
                qint32 fenXi, bool random);

// The entry tests of the two filtering modes.
bool IsWronglyAnswered(const TItem& item); // trimmed answer not empty, score 0
bool IsUnanswered(const TItem& item);      // trimmed answer empty

// The index one step (val +1 or -1) from index under the mode's filter, or
// index itself when there is nowhere to go. Never wraps around.
int NextItemIndex(const TStringList<TItem>& items, const QString& mode, RunWindow window, int index, int val);

// Flips the essence flag of the entry at index. The bank keeps one flag per
// question, so every entry of the question (its sub-parts, and the copies a
// wrong-question review loads once per day) takes the new flag, and the
// write-back stores the one the user set last. Nothing happens when index
// lies outside the list; returns whether the flag changed.
bool ToggleEssence(TStringList<TItem>& items, int index);

// Single choice (one ticked box) for single-choice and true/false questions.
bool IsSingleChoice(const QString& itemType);

// Whether the window takes an answer for the type by option boxes: choice and
// true/false questions in both windows, and case sub-questions in the exam
// window. The practice window shows calculation and case entries to be read.
bool AnswersByOptions(const QString& itemType, RunWindow window);

// The letters of the ticked options in the order A..F, whatever the order of
// the clicks; nothing ticked gives the empty text.
QString ChoiceAnswer(const std::array<bool, 6>& ticked);

// Stores answer as the entry's answer and scores it all or nothing: the full
// score on exact equality with the standard answer (case and spaces count),
// else 0. Nothing is stored when index lies outside the list; returns whether
// it was stored.
bool RecordChoiceAnswer(TStringList<TItem>& items, int index, const QString& answer);

// The six result fields of a run. The scores are summed in 64 bits: each
// entry's fits 32, and no list holds entries enough to pass 64.
struct RunTally
{
    qint32 YiLianXiCnt = 0;  // answered
    qint32 WeiLianXiCnt = 0; // not answered
    qint32 ZhengQueCnt = 0;  // right by IsEntryRight
    qint32 CuoWuCnt = 0;     // every other entry, unanswered ones included
    qint64 ManFen = 0;       // sum of full scores, hundredths of a point
    qint64 DeFen = 0;        // sum of earned scores, hundredths of a point
};

RunTally TallyRun(const TStringList<TItem>& items);

// Clears every entry's answer and score for a redo; an entry shown as
// answered (ColorMark 4) is shown as unanswered again, one marked "to check"
// keeps its mark. Marks and essence flags stay.
void ClearAnswers(TStringList<TItem>& items);

// The entries of a review list that make up its 1-based questions first to
// last, as the half-open index range [begin, end). A calculation or case
// question loads as several consecutive entries, and the review's counts and
// range are in questions, so the range is found by question. A question
// starts where the id changes or the sub-part number does not rise (a
// question logged wrong on two days loads twice, possibly side by side).
// last beyond the list means up to its end; nullopt when first lies beyond
// the questions kept up to last (first = last + 1 gives an empty range).
struct EntryRange
{
    int begin = 0;
    int end = 0;
};
std::optional<EntryRange> QuestionEntryRange(const TStringList<TItem>& items, int first, int last);
// Whether a review range from the 1-based question first lies beyond the
// kept questions (as many as the range's last one keeps), so that it is
// refused rather than run empty or half trimmed.
bool RangeStartsBeyond(int first, int kept);
// The number of questions among the entries, counted as above.
int QuestionCount(const TStringList<TItem>& items);

// The elapsed time of a run as stored: now minus the start, "HH:mm:ss",
// starting again at 00 hours after a day.
QString ElapsedText(const QDateTime& startTime);

// Stores the run's history row through the data module and returns the run
// id it is stored under. The first store of a run (firstStore) claims an id
// that no other run's row holds: testId when it is free, else the next free
// second. A later store of the same run replaces the row stored under
// testId. The score is DeFen in whole points, the remainder dropped.
QString StoreRunHistory(TDataModuleMain& db, const RunTally& tally, const QString& testId, bool firstStore,
                        const QDateTime& startTime, const QString& testType, const QString& keChengName,
                        const QString& zhangJieName);

// The end of a practice run: its history row ("章节练习", stored as
// StoreRunHistory stores it), the essence flags of its entries and today's
// wrongly answered questions, stored as one change, so that a failure
// half-way leaves the bank as it was. Returns the run id of the row.
QString StorePracticeRun(TDataModuleMain& db, const RunTally& tally, const QString& testId, bool firstStore,
                         const QDateTime& startTime, const QString& keChengName, const QString& zhangJieName);

} // namespace RunRules
