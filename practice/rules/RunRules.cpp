#include "practice/rules/RunRules.h"

#include "platform/Clock.h"
#include "practice/rules/AnswerRules.h"
#include "store/Codes.h"
#include "store/DataModule.h"
#include "store/Globals.h"

#include <algorithm>
#include <vector>

namespace RunRules {

bool OpensWithAnswersHidden(const QString& mode)
{
    return mode == LXModeFirst || mode == LXModeNew || mode == LXModeJingHua || mode == LXModeCuoTi;
}

bool StepsPlainly(const QString& mode, RunWindow window)
{
    if (mode == LXModeFirst || mode == LXModeNew || mode == LXModeView) {
        return true;
    }
    return window == RunWindow::Practice && (mode == LXModeJingHua || mode == LXModeCuoTi);
}

void LoadByType(TDataModuleMain& db, const QString& source, qint32 danXuan, qint32 duoXuan, qint32 panDuan,
                qint32 fenXi, bool random)
{
    const qint32 rmd = random ? 1 : 0;
    ItemList.Clear();
    db.AddItem(source, ItemTypeDanXuan, danXuan, rmd);
    db.AddItem(source, ItemTypeDuoXuan, duoXuan, rmd);
    db.AddItem(source, ItemTypePanDuan, panDuan, rmd);
    db.AddItem(source, ItemTypeJiSuanFenXi, fenXi, rmd);
    db.AddItem(source, ItemTypeAnLiFenXi, fenXi, rmd);
}

bool IsWronglyAnswered(const TItem& item)
{
    return !item.UserAnswer.trimmed().isEmpty() && item.UserScore == 0;
}

bool IsUnanswered(const TItem& item)
{
    return item.UserAnswer.trimmed().isEmpty();
}

int NextItemIndex(const TStringList<TItem>& items, const QString& mode, RunWindow window, int index, int val)
{
    const int count = items.Count();
    if (StepsPlainly(mode, window)) {
        const int next = index + val;
        return next >= 0 && next < count ? next : index;
    }

    bool (*stopsAt)(const TItem&) = nullptr;
    if (mode == LXModeError) {
        stopsAt = IsWronglyAnswered;
    } else if (mode == LXModeNotFinish) {
        stopsAt = IsUnanswered;
    } else {
        return index;
    }
    if (val == 0) {
        return index; // a step of nothing would never leave the current entry
    }
    for (int next = index + val; next >= 0 && next < count; next += val) {
        if (stopsAt(*items.Objects(next))) {
            return next;
        }
    }
    return index;
}

bool IsSingleChoice(const QString& itemType)
{
    return itemType == ItemTypeDanXuan || itemType == ItemTypePanDuan;
}

bool AnswersByOptions(const QString& itemType, RunWindow window)
{
    if (itemType == ItemTypeDanXuan || itemType == ItemTypeDuoXuan || itemType == ItemTypePanDuan) {
        return true;
    }
    return window == RunWindow::Exam && itemType == ItemTypeAnLiFenXi;
}

QString ChoiceAnswer(const std::array<bool, 6>& ticked)
{
    QString answer;
    for (size_t i = 0; i < ticked.size(); ++i) {
        if (ticked[i]) {
            answer += QChar(u'A' + static_cast<char16_t>(i));
        }
    }
    return answer;
}

bool ToggleEssence(TStringList<TItem>& items, int index)
{
    if (index < 0 || index >= items.Count()) {
        return false;
    }
    const TItem& shown = *items.Objects(index);
    const bool fav = !shown.ItemFav;
    const QString id = shown.ItemID;
    for (int i = 0; i < items.Count(); ++i) {
        TItem& item = *items.Objects(i);
        if (item.ItemID == id) {
            item.ItemFav = fav;
        }
    }
    return true;
}

bool RecordChoiceAnswer(TStringList<TItem>& items, int index, const QString& answer)
{
    if (index < 0 || index >= items.Count()) {
        return false;
    }
    TItem& item = *items.Objects(index);
    item.UserAnswer = answer;
    item.UserScore = item.UserAnswer == item.ItemAnswer ? item.ItemScore : 0;
    return true;
}

RunTally TallyRun(const TStringList<TItem>& items)
{
    RunTally t;
    for (int i = 0; i < items.Count(); ++i) {
        const TItem& item = *items.Objects(i);
        if (!item.UserAnswer.isEmpty()) {
            ++t.YiLianXiCnt;
        } else {
            ++t.WeiLianXiCnt;
        }
        // One rule for both windows: a calculation part by its part rule,
        // every other entry by equality with the standard answer.
        if (IsEntryRight(item)) {
            ++t.ZhengQueCnt;
        } else {
            ++t.CuoWuCnt;
        }
        t.ManFen += item.ItemScore;
        t.DeFen += item.UserScore;
    }
    return t;
}

void ClearAnswers(TStringList<TItem>& items)
{
    for (int i = 0; i < items.Count(); ++i) {
        TItem& item = *items.Objects(i);
        item.UserAnswer.clear();
        item.UserScore = 0;
        if (item.ColorMark == ColorMarkYiZuo) {
            item.ColorMark = ColorMarkWeiZuo;
        }
    }
}

namespace {

// Entry indexes at which a question begins.
std::vector<int> questionStarts(const TStringList<TItem>& items)
{
    std::vector<int> starts;
    for (int i = 0; i < items.Count(); ++i) {
        const TItem& item = *items.Objects(i);
        if (i == 0) {
            starts.push_back(i);
            continue;
        }
        const TItem& previous = *items.Objects(i - 1);
        if (item.ItemID != previous.ItemID || item.kind45Index <= previous.kind45Index) {
            starts.push_back(i);
        }
    }
    return starts;
}

} // namespace

int QuestionCount(const TStringList<TItem>& items)
{
    return static_cast<int>(questionStarts(items).size());
}

bool RangeStartsBeyond(int first, int kept)
{
    return std::max(0, first - 1) > kept;
}

std::optional<EntryRange> QuestionEntryRange(const TStringList<TItem>& items, int first, int last)
{
    const std::vector<int> starts = questionStarts(items);
    const int questions = static_cast<int>(starts.size());
    const int kept = std::clamp(last, 0, questions);
    if (RangeStartsBeyond(first, kept)) {
        return std::nullopt;
    }
    const int dropped = std::max(0, first - 1);
    // The entries of question q (0-based) run from starts[q] to the next start.
    auto startOf = [&](int question) {
        return question < questions ? starts[static_cast<size_t>(question)] : items.Count();
    };
    return EntryRange{startOf(dropped), startOf(kept)};
}

QString ElapsedText(const QDateTime& startTime)
{
    return Clock::FormatDuration(startTime, Clock::Now(), TestTimeFormat);
}

namespace {

// Hands the history row of a run to store, in the order the data module's
// history operations take it; store's result is the run id of the row.
template <class Store>
QString WithHistoryRow(const RunTally& tally, const QString& testId, const QDateTime& startTime,
                       const QString& testType, const QString& keChengName, const QString& zhangJieName, Store&& store)
{
    return store(testId, QString::number(tally.ZhengQueCnt), QString::number(tally.CuoWuCnt),
                 QString::number(tally.YiLianXiCnt), QString::number(tally.WeiLianXiCnt), ElapsedText(startTime),
                 testType, keChengName, zhangJieName, tally.DeFen / ScoreScale);
}

} // namespace

QString StoreRunHistory(TDataModuleMain& db, const RunTally& tally, const QString& testId, bool firstStore,
                        const QDateTime& startTime, const QString& testType, const QString& keChengName,
                        const QString& zhangJieName)
{
    return WithHistoryRow(tally, testId, startTime, testType, keChengName, zhangJieName,
                          [&db, firstStore](const QString& id, const auto&... row) {
                              if (firstStore) {
                                  return db.ClaimTestInfo(id, row...);
                              }
                              db.InsertTestInfo(id, row...);
                              return id;
                          });
}

QString StorePracticeRun(TDataModuleMain& db, const RunTally& tally, const QString& testId, bool firstStore,
                         const QDateTime& startTime, const QString& keChengName, const QString& zhangJieName)
{
    const auto row = firstStore ? TDataModuleMain::RunRow::Claim : TDataModuleMain::RunRow::Replace;
    return WithHistoryRow(tally, testId, startTime, TestTypeZhangJieLianXi, keChengName, zhangJieName,
                          [&db, row](const auto&... fields) { return db.SavePracticeRun(fields..., row); });
}

} // namespace RunRules
