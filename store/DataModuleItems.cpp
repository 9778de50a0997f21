#include "store/DataModule.h"

#include "store/Codes.h"
#include "store/DbError.h"
#include "store/Globals.h"

#include <cstdint>
#include <memory>

// Question rows become question entries in ItemList: the stored text is
// decoded, every entry starts unanswered, and calculation and case questions
// are split into one entry per sub-part or sub-question.

namespace {

const QString kItemColumns = QStringLiteral(
    "I_ID, I_TYPE, I_DETAL, I_A, I_B, I_C, I_D, I_E, I_F, I_ANSWER, I_ANSWER_DESC, I_MARK, I_FAV, I_SCORE, I_PIC");
const char* const kOptionColumns[6] = {"A", "B", "C", "D", "E", "F"};

// Whole points in the bank, hundredths in memory. A score that does not fit
// is a damaged bank, reported like any other unreadable column.
qint32 scaledScore(qint32 points, const QString& what)
{
    const qint64 scaled = qint64(points) * ScoreScale;
    if (scaled < INT32_MIN || scaled > INT32_MAX) {
        throw EDatabaseError(QStringLiteral("Score %1 of %2 is out of range").arg(points).arg(what));
    }
    return static_cast<qint32>(scaled);
}

// The row record of the current row of query, in its initial run state.
// ZhangJieID and the course and chapter names are the caller's to set.
std::unique_ptr<TItem> readRowRecord(const TDataModuleMain& dm, const TQuery& query)
{
    auto item = std::make_unique<TItem>();
    item->ItemID = query.FieldText(QStringLiteral("I_ID"));
    item->ItemType = query.FieldText(QStringLiteral("I_TYPE"));
    item->ItemDetail = dm.DcStr(query.FieldText(QStringLiteral("I_DETAL")));
    for (int i = 0; i < 6; ++i) {
        item->Option(i) = dm.DcStr(query.FieldText(QStringLiteral("I_") + QLatin1String(kOptionColumns[i])));
    }
    item->ItemAnswer = dm.DcStr(query.FieldText(QStringLiteral("I_ANSWER")));
    item->ItemDesc = dm.DcStr(query.FieldText(QStringLiteral("I_ANSWER_DESC")));
    item->ItemMark = query.FieldBool(QStringLiteral("I_MARK"));
    item->ItemFav = query.FieldBool(QStringLiteral("I_FAV"));
    item->ItemScore = scaledScore(query.FieldInt(QStringLiteral("I_SCORE")), item->ItemID);
    item->ItemPic = query.FieldText(QStringLiteral("I_PIC"));
    item->UserAnswer.clear();
    item->UserScore = 0;
    item->ColorMark = ColorMarkWeiZuo;
    item->kind45Index = 1;
    return item;
}

// A calculation question: one entry per present sub-part, in letter order,
// numbered by the letter's position. The score is shared out once, before
// any copy is made, so every entry carries the same share.
void appendCalculationParts(std::unique_ptr<TItem> row)
{
    int present = 0;
    for (int i = 0; i < 6; ++i) {
        if (!IsAbsentText(row->Option(i))) {
            ++present;
        }
    }
    if (present == 0) {
        return; // nothing to answer, so no entry and no share to compute
    }
    row->ItemScore /= present;
    for (int i = 0; i < 6; ++i) {
        if (IsAbsentText(row->Option(i))) {
            continue;
        }
        auto part = std::make_unique<TItem>();
        part->AssginData(*row);
        part->kind45Index = i + 1;
        const QString key = part->ItemID;
        ItemList.Add(key, std::move(part));
    }
}

// A case question: one entry per sub-question, in EX_No order, each with its
// own text, options, answer, explanation and score. The question row itself
// is the shared case material and no entry of its own.
void appendCaseSubQuestions(TDataModuleMain& dm, const TItem& row)
{
    // The main read stays open on ADOQueryM meanwhile; the sub-question query
    // stays open after its last use and is closed by the next one.
    TQuery& sub = dm.ADOQuerySub;
    sub.Close();
    sub.SetSQL(QStringLiteral("Select EX_Subject, EX_No, EX_A, EX_B, EX_C, EX_D, EX_E, EX_F, EX_ANSWER, EX_DES, "
                              "EX_TYPE, EX_SCORE from tabExItem where I_ID = :I_ID order by EX_No  "));
    sub.SetParamText(QStringLiteral("I_ID"), row.ItemID);
    sub.Open();
    for (; !sub.Eof(); sub.Next()) {
        auto entry = std::make_unique<TItem>();
        entry->AssginData(row);
        entry->EX_Subject = dm.DcStr(sub.FieldText(QStringLiteral("EX_Subject")));
        entry->kind45Index = sub.FieldInt(QStringLiteral("EX_No"));
        for (int i = 0; i < 6; ++i) {
            entry->Option(i) = dm.DcStr(sub.FieldText(QStringLiteral("EX_") + QLatin1String(kOptionColumns[i])));
        }
        entry->ItemAnswer = dm.DcStr(sub.FieldText(QStringLiteral("EX_ANSWER")));
        entry->ItemDesc = dm.DcStr(sub.FieldText(QStringLiteral("EX_DES")));
        entry->ItemScore = scaledScore(sub.FieldInt(QStringLiteral("EX_SCORE")), row.ItemID);
        const QString key = entry->ItemID;
        ItemList.Add(key, std::move(entry));
    }
}

// Appends the entries that a row record of the given type makes.
void appendEntries(TDataModuleMain& dm, std::unique_ptr<TItem> row, const QString& type)
{
    if (type == ItemTypeDanXuan || type == ItemTypeDuoXuan || type == ItemTypePanDuan) {
        const QString key = row->ItemID;
        ItemList.Add(key, std::move(row));
    } else if (type == ItemTypeJiSuanFenXi) {
        appendCalculationParts(std::move(row));
    } else if (type == ItemTypeAnLiFenXi) {
        appendCaseSubQuestions(dm, *row);
    }
    // Any other type makes no entry.
}

// The review loads: every row of the open ADOQueryM, with the course and
// chapter names that the statement joined in (empty when the chapter or its
// course is missing), expanded by the row's own type.
void appendReviewRows(TDataModuleMain& dm)
{
    TQuery& query = dm.ADOQueryM;
    for (; !query.Eof(); query.Next()) {
        std::unique_ptr<TItem> row = readRowRecord(dm, query);
        row->ZhangJieID = query.FieldText(QStringLiteral("Z_ID"));
        row->KeChengID = query.FieldText(QStringLiteral("LU_M_ID"));
        row->KeChengName = query.FieldText(QStringLiteral("LU_Moudle_Name"));
        row->ZhangJieName = query.FieldText(QStringLiteral("LU_Z_Name"));
        const QString type = row->ItemType;
        appendEntries(dm, std::move(row), type);
    }
    query.Close();
}

// The chapter lookup of the review loads, joined into the main statement so
// that it costs two index probes per row rather than a statement per row. A
// chapter counts as found only together with its course; otherwise all three
// names stay empty.
const QString kChapterLookup = QStringLiteral(
    "left join tabZhangJie z on z.Z_ID = i.Z_ID left join tabMoudle m on m.Moudle_ID = z.M_ID ");

QString reviewColumns()
{
    QString columns = QStringLiteral("i.Z_ID as Z_ID");
    for (const QString& name : kItemColumns.split(QStringLiteral(", "))) {
        columns += QStringLiteral(", i.") + name + QStringLiteral(" as ") + name;
    }
    return columns + QStringLiteral(", case when m.Moudle_ID is null then null else z.Z_Name end as LU_Z_Name"
                                    ", m.Moudle_ID as LU_M_ID, m.Moudle_Name as LU_Moudle_Name");
}

} // namespace

void TDataModuleMain::AddItem(const QString& ZhangJieID, const QString& ItemKind, qint32 CNT, qint32 Rmd)
{
    if (CNT <= 0) {
        return;
    }
    // CNT limits question rows, not entries; the engine stops after CNT rows,
    // so a random draw over a whole course decodes only what it keeps.
    QString sql;
    if (Rmd == 1) {
        // Every chapter of the course, practice chapters and exam papers alike.
        // The draw runs over the ids alone (the chapter-and-type index covers
        // it), and only the rows drawn are read whole, shuffled once more.
        sql = QStringLiteral("Select %1 from tabItem where I_ID in (select a.I_ID from tabItem a, tabZhangJie b "
                             "where a.Z_ID=b.Z_ID and b.M_ID = :M_ID and a.I_TYPE = :I_TYPE order by random() "
                             "limit :CNT) order by random()")
                  .arg(kItemColumns);
    } else {
        sql = QStringLiteral("Select %1 from tabItem where Z_ID = :Z_ID and I_TYPE = :I_TYPE    order by I_ID limit :CNT")
                  .arg(kItemColumns);
    }
    ADOQueryM.Close();
    ADOQueryM.SetSQL(sql);
    ADOQueryM.SetParamText(Rmd == 1 ? QStringLiteral("M_ID") : QStringLiteral("Z_ID"), ZhangJieID);
    ADOQueryM.SetParamText(QStringLiteral("I_TYPE"), ItemKind);
    ADOQueryM.SetParamInt(QStringLiteral("CNT"), CNT);
    ADOQueryM.Open();
    for (qint32 rows = 0; rows < CNT && !ADOQueryM.Eof(); ++rows, ADOQueryM.Next()) {
        std::unique_ptr<TItem> row = readRowRecord(*this, ADOQueryM);
        // For a random load this is the course id: the entry belongs to the draw.
        row->ZhangJieID = ZhangJieID;
        appendEntries(*this, std::move(row), ItemKind);
    }
    ADOQueryM.Close();
}

void TDataModuleMain::GetJHItemList()
{
    ItemList.Clear();
    ADOQueryM.Close();
    ADOQueryM.SetSQL(QStringLiteral("Select %1 from tabItem i %2where i.I_FAV = 1 order by i.rowid ")
                         .arg(reviewColumns(), kChapterLookup));
    ADOQueryM.Open();
    appendReviewRows(*this);
}

void TDataModuleMain::GetCTItemList(const QString& CT_Start)
{
    // One row per log row: a question logged on several days of the range
    // comes once per day, in the order the days were logged.
    ItemList.Clear();
    ADOQueryM.Close();
    ADOQueryM.SetSQL(QStringLiteral("Select %1 from tabErrItemHisLog l join tabItem i on i.I_ID = l.ERR_I_ID %2"
                                    "where l.ERR_DATE >= :ERR_DATE order by l.rowid ")
                         .arg(reviewColumns(), kChapterLookup));
    ADOQueryM.SetParamText(QStringLiteral("ERR_DATE"), CT_Start);
    ADOQueryM.Open();
    appendReviewRows(*this);
}
