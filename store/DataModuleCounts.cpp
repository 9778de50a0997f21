#include "store/DataModule.h"

#include "store/Codes.h"
#include "store/EntryCheck.h"
#include "store/Int32Range.h"

#include <optional>

// Question counts per type. The counters are only written for the types the
// source holds, so a type without questions keeps the caller's value.

namespace {

// Reads rows of a question type and a count (I_TYPE, cnt) from the open
// query into the counters, adding up the rows of each type. With check, a
// row counts only when its question gives entries, as the reviews load them.
void readTypeCounts(const TDataModuleMain& dm, TQuery& query, bool check, qint32& DanCnt, qint32& DuoCnt,
                    qint32& PanCnt, qint32& FenCnt)
{
    if (query.Eof()) {
        return;
    }
    // Calculation and case questions share the analysis counter. A source that
    // holds both gets their sum, so that every analysis question of it can be
    // offered and loaded (the loaders take up to this many of each type).
    std::optional<qint32> dan, duo, pan, fen;
    std::optional<TEntryCheck> entries;
    if (check) {
        entries.emplace(query);
    }
    const int typeColumn = query.FieldIndex(QStringLiteral("I_TYPE"));
    const int cntColumn = query.FieldIndex(QStringLiteral("cnt"));
    for (; !query.Eof(); query.Next()) {
        const QString type = query.FieldText(typeColumn);
        std::optional<qint32>* counter = nullptr;
        if (type == ItemTypeDanXuan) {
            counter = &dan;
        } else if (type == ItemTypeDuoXuan) {
            counter = &duo;
        } else if (type == ItemTypePanDuan) {
            counter = &pan;
        } else if (type == ItemTypeJiSuanFenXi || type == ItemTypeAnLiFenXi) {
            counter = &fen;
        }
        if (counter && (!entries || entries->GivesEntries(dm, query, type))) {
            // A question table without a key may hold a question many times,
            // each copy counting every log row of it: the sum may pass the
            // range of a count.
            *counter = ClampToInt32(qint64{counter->value_or(0)} + query.FieldInt(cntColumn));
        }
    }
    DanCnt = dan.value_or(DanCnt);
    DuoCnt = duo.value_or(DuoCnt);
    PanCnt = pan.value_or(PanCnt);
    FenCnt = fen.value_or(FenCnt);
}

} // namespace

void TDataModuleMain::GetItemCnt(const QString& /*KeCheng_ID*/, const QString& ZhangJie_ID, qint32& /*ZongCnt*/,
                                 qint32& DanCnt, qint32& DuoCnt, qint32& PanCnt, qint32& FenCnt)
{
    // A chapter or paper id identifies the questions by itself; the course id
    // is taken for the caller's convenience only. The caller adds the total.
    // Every question row counts, as the chapter's load takes rows: a question
    // that gives no entry still takes one of the rows asked for.
    ADOQueryM.Close();
    ADOQueryM.SetSQL(QStringLiteral("Select I_TYPE, count(*) as cnt from tabItem where Z_ID = :Z_ID group by I_TYPE "));
    ADOQueryM.SetParamText(QStringLiteral("Z_ID"), ZhangJie_ID);
    ADOQueryM.Open();
    readTypeCounts(*this, ADOQueryM, false, DanCnt, DuoCnt, PanCnt, FenCnt);
    ADOQueryM.Close();
}

void TDataModuleMain::GetJHItemCnt(qint32& ZongCnt, qint32& DanCnt, qint32& DuoCnt, qint32& PanCnt, qint32& FenCnt)
{
    // The questions that the essence review loads: any flag but 0 is set (the
    // original bank format stores true as -1), and a question counts only
    // when it gives entries, since the review keeps its range in questions.
    ADOQueryM.Close();
    ADOQueryM.SetSQL(QStringLiteral("Select i.I_TYPE as I_TYPE, 1 as cnt, %1 from tabItem i where i.I_FAV <> 0 ")
                         .arg(TEntryCheck::Columns()));
    TEntryCheck::BindTypes(ADOQueryM);
    ADOQueryM.Open();
    readTypeCounts(*this, ADOQueryM, true, DanCnt, DuoCnt, PanCnt, FenCnt);
    ADOQueryM.Close();
    ZongCnt = CountTotal(DanCnt, DuoCnt, PanCnt, FenCnt);
}

void TDataModuleMain::GetCTItemCnt(qint32& ZongCnt, qint32& DanCnt, qint32& DuoCnt, qint32& PanCnt, qint32& FenCnt,
                                   const QString& StarStr)
{
    // One count per log row whose question exists and gives entries: a
    // question logged on several days of the range counts once per day, as
    // the review loads and numbers it.
    //
    // The log rows are counted per question, so that each question's type is
    // looked up once (from the (I_ID, I_TYPE) index, which the engine must be
    // told, as it prefers the primary key) and its row read only when it is
    // an analysis question. The range's rows are found by the day index and
    // grouped by sorting, or the whole log's (question, day) index is read
    // through, whose rows come grouped already; whichever costs less for the
    // range. A bank written before these indexes existed is counted the plain
    // way.
    const QString typeIndex =
        HasIndex(QStringLiteral("ixItemIdType")) ? QStringLiteral(" indexed by ixItemIdType") : QString();
    QString logIndex;
    if (ChooseLogRead(StarStr, 0) == LogRead::ByDayIndex) {
        logIndex = QStringLiteral(" indexed by ixErrDay");
    } else if (HasIndex(QStringLiteral("ixErrItemDay"))) {
        logIndex = QStringLiteral(" indexed by ixErrItemDay");
    }
    ADOQueryM.SetSQL(QStringLiteral("Select i.I_TYPE as I_TYPE, g.cnt as cnt, %1 from (select ERR_I_ID, count(*) as "
                                    "cnt from tabErrItemHisLog%2 where ERR_DATE >= :ERR_DATE group by ERR_I_ID) g "
                                    "cross join tabItem i%3 where i.I_ID = g.ERR_I_ID ")
                         .arg(TEntryCheck::Columns(), logIndex, typeIndex));
    ADOQueryM.SetParamText(QStringLiteral("ERR_DATE"), StarStr);
    TEntryCheck::BindTypes(ADOQueryM);
    ADOQueryM.Open();
    readTypeCounts(*this, ADOQueryM, true, DanCnt, DuoCnt, PanCnt, FenCnt);
    ADOQueryM.Close();
    ZongCnt = CountTotal(DanCnt, DuoCnt, PanCnt, FenCnt);
}
