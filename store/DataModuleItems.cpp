#include "store/DataModule.h"

#include "store/Codes.h"
#include "store/DbError.h"
#include "store/EntryCheck.h"
#include "store/Globals.h"
#include "store/Int32Range.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <sqlcipher/sqlite3.h>

// Question rows become question entries in ItemList: the stored text is
// decoded, every entry starts unanswered, and calculation and case questions
// are split into one entry per sub-part or sub-question.

namespace {

using Entries = std::vector<std::unique_ptr<TItem>>;

const QString kItemColumns = QStringLiteral(
    "I_ID, I_TYPE, I_DETAL, I_A, I_B, I_C, I_D, I_E, I_F, I_ANSWER, I_ANSWER_DESC, I_MARK, I_FAV, I_SCORE, I_PIC");
const char* const kOptionColumns[6] = {"A", "B", "C", "D", "E", "F"};

// The types whose question is one entry by itself.
bool isChoiceType(const QString& type)
{
    return type == ItemTypeDanXuan || type == ItemTypeDuoXuan || type == ItemTypePanDuan;
}

// Whole points in the bank, hundredths in memory. A score that does not fit
// is a damaged bank, reported like any other unreadable column.
qint32 scaledScore(qint32 points, const QString& what)
{
    const qint64 scaled = qint64(points) * ScoreScale;
    if (scaled < INT32_MIN || scaled > INT32_MAX) {
        throw EDatabaseError(SQLITE_MISMATCH,
                             QStringLiteral("Score %1 of %2 is out of range").arg(QString::number(points), what));
    }
    return static_cast<qint32>(scaled);
}

// Positions of a question statement's columns, found once per statement
// rather than by name on every row.
struct ItemColumns
{
    int id, type, detail, answer, desc, mark, fav, score, pic;
    int options[6];
    // Only in the review statements; -1 elsewhere.
    int chapterId = -1, courseId = -1, courseName = -1, chapterName = -1;

    explicit ItemColumns(const TQuery& q, bool review = false)
        : id(q.FieldIndex(QStringLiteral("I_ID")))
        , type(q.FieldIndex(QStringLiteral("I_TYPE")))
        , detail(q.FieldIndex(QStringLiteral("I_DETAL")))
        , answer(q.FieldIndex(QStringLiteral("I_ANSWER")))
        , desc(q.FieldIndex(QStringLiteral("I_ANSWER_DESC")))
        , mark(q.FieldIndex(QStringLiteral("I_MARK")))
        , fav(q.FieldIndex(QStringLiteral("I_FAV")))
        , score(q.FieldIndex(QStringLiteral("I_SCORE")))
        , pic(q.FieldIndex(QStringLiteral("I_PIC")))
    {
        for (int i = 0; i < 6; ++i) {
            options[i] = q.FieldIndex(QStringLiteral("I_") + QLatin1String(kOptionColumns[i]));
        }
        if (review) {
            chapterId = q.FieldIndex(QStringLiteral("Z_ID"));
            courseId = q.FieldIndex(QStringLiteral("LU_M_ID"));
            courseName = q.FieldIndex(QStringLiteral("LU_Moudle_Name"));
            chapterName = q.FieldIndex(QStringLiteral("LU_Z_Name"));
        }
    }
};

// The row record of the current row of query, in its initial run state. The
// stored text is decoded straight from the engine's column text.
// ZhangJieID is the caller's to set; the course and chapter names are read
// when the statement carries them.
std::unique_ptr<TItem> readRowRecord(const TDataModuleMain& dm, const TQuery& query, const ItemColumns& c)
{
    auto item = std::make_unique<TItem>();
    item->ItemID = query.FieldText(c.id);
    item->ItemType = query.FieldText(c.type);
    item->ItemDetail = dm.DcStr(query.FieldBytes(c.detail));
    for (int i = 0; i < 6; ++i) {
        item->Option(i) = dm.DcStr(query.FieldBytes(c.options[i]));
    }
    item->ItemAnswer = dm.DcStr(query.FieldBytes(c.answer));
    item->ItemDesc = dm.DcStr(query.FieldBytes(c.desc));
    item->ItemMark = query.FieldBool(c.mark);
    item->ItemFav = query.FieldBool(c.fav);
    item->ItemFavLoaded = item->ItemFav;
    item->ItemScore = scaledScore(query.FieldInt(c.score), item->ItemID);
    item->ItemPic = query.FieldText(c.pic);
    item->UserAnswer.clear();
    item->UserScore = 0;
    item->ColorMark = ColorMarkWeiZuo;
    item->kind45Index = 1;
    if (c.chapterId >= 0) {
        item->ZhangJieID = query.FieldText(c.chapterId);
        item->KeChengID = query.FieldText(c.courseId);
        item->KeChengName = query.FieldText(c.courseName);
        item->ZhangJieName = query.FieldText(c.chapterName);
    }
    return item;
}

// A calculation question: one entry per present sub-part, in letter order,
// numbered by the letter's position. The score is shared out once, before
// any copy is made, so every entry carries the same share.
void expandCalculationParts(std::unique_ptr<TItem> row, Entries& out)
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
        out.push_back(std::move(part));
    }
}

// A case question: one entry per sub-question, in EX_No order, each with its
// own text, options, answer, explanation and score. The question row itself
// is the shared case material and no entry of its own.
void expandCaseSubQuestions(TDataModuleMain& dm, const TItem& row, Entries& out)
{
    // The main read stays open on ADOQueryM meanwhile; the sub-question query
    // stays open after its last use and is closed by the next one.
    TQuery& sub = dm.ADOQuerySub;
    sub.Close();
    sub.SetSQL(QStringLiteral("Select EX_Subject, EX_No, EX_A, EX_B, EX_C, EX_D, EX_E, EX_F, EX_ANSWER, EX_DES, "
                              "EX_TYPE, EX_SCORE from tabExItem where I_ID = :I_ID order by EX_No  "));
    sub.SetParamText(QStringLiteral("I_ID"), row.ItemID);
    sub.Open();
    if (sub.Eof()) {
        return;
    }
    const int subject = sub.FieldIndex(QStringLiteral("EX_Subject"));
    const int no = sub.FieldIndex(QStringLiteral("EX_No"));
    const int answer = sub.FieldIndex(QStringLiteral("EX_ANSWER"));
    const int desc = sub.FieldIndex(QStringLiteral("EX_DES"));
    const int score = sub.FieldIndex(QStringLiteral("EX_SCORE"));
    int options[6];
    for (int i = 0; i < 6; ++i) {
        options[i] = sub.FieldIndex(QStringLiteral("EX_") + QLatin1String(kOptionColumns[i]));
    }
    for (; !sub.Eof(); sub.Next()) {
        auto entry = std::make_unique<TItem>();
        entry->AssginData(row);
        entry->EX_Subject = dm.DcStr(sub.FieldBytes(subject));
        entry->kind45Index = sub.FieldInt(no);
        for (int i = 0; i < 6; ++i) {
            entry->Option(i) = dm.DcStr(sub.FieldBytes(options[i]));
        }
        entry->ItemAnswer = dm.DcStr(sub.FieldBytes(answer));
        entry->ItemDesc = dm.DcStr(sub.FieldBytes(desc));
        entry->ItemScore = scaledScore(sub.FieldInt(score), row.ItemID);
        out.push_back(std::move(entry));
    }
}

// The entries that a row record of the given type makes, in order.
void expandRow(TDataModuleMain& dm, std::unique_ptr<TItem> row, const QString& type, Entries& out)
{
    if (isChoiceType(type)) {
        out.push_back(std::move(row));
    } else if (type == ItemTypeJiSuanFenXi) {
        expandCalculationParts(std::move(row), out);
    } else if (type == ItemTypeAnLiFenXi) {
        expandCaseSubQuestions(dm, *row, out);
    }
    // Any other type makes no entry.
}

void appendToItemList(Entries& entries)
{
    for (std::unique_ptr<TItem>& entry : entries) {
        const QString key = entry->ItemID;
        ItemList.Add(key, std::move(entry));
    }
    entries.clear();
}

// The chapter lookup of the review loads, joined into their statements. A
// chapter counts as found only together with its course; otherwise all three
// names stay empty. A bank may repeat a chapter or course id: the first
// matching row is taken, so a question still gives its entries once.
const QString kChapterLookup = QStringLiteral(
    "left join tabZhangJie z on z.rowid = (select z2.rowid from tabZhangJie z2 where z2.Z_ID = i.Z_ID and "
    "exists (select 1 from tabMoudle m2 where m2.Moudle_ID = z2.M_ID) order by z2.rowid limit 1) "
    "left join tabMoudle m on m.rowid = (select m3.rowid from tabMoudle m3 where m3.Moudle_ID = z.M_ID "
    "order by m3.rowid limit 1) ");

QString reviewColumns()
{
    QString columns = QStringLiteral("i.rowid as LU_ROW, i.Z_ID as Z_ID");
    for (const QString& name : kItemColumns.split(QStringLiteral(", "))) {
        columns += QStringLiteral(", i.") + name + QStringLiteral(" as ") + name;
    }
    return columns + QStringLiteral(", z.Z_Name as LU_Z_Name, m.Moudle_ID as LU_M_ID, m.Moudle_Name as LU_Moudle_Name");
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
        // The draw runs over the rows of the chapter-and-type index alone, and
        // only the rows drawn are read whole, shuffled once more. It draws rows,
        // not ids: a bank that repeats a question id in another course or type
        // must not bring those rows in, and a repeated chapter id must not
        // draw a question twice.
        sql = QStringLiteral("Select %1 from tabItem where rowid in (select a.rowid from tabItem a where a.Z_ID in "
                             "(select b.Z_ID from tabZhangJie b where b.M_ID = :M_ID) and a.I_TYPE = :I_TYPE "
                             "order by random() limit :CNT) order by random()")
                  .arg(kItemColumns);
    } else {
        sql =
            QStringLiteral("Select %1 from tabItem where Z_ID = :Z_ID and I_TYPE = :I_TYPE    order by I_ID limit :CNT")
                .arg(kItemColumns);
    }
    ADOQueryM.Close();
    ADOQueryM.SetSQL(sql);
    ADOQueryM.SetParamText(Rmd == 1 ? QStringLiteral("M_ID") : QStringLiteral("Z_ID"), ZhangJieID);
    ADOQueryM.SetParamText(QStringLiteral("I_TYPE"), ItemKind);
    ADOQueryM.SetParamInt(QStringLiteral("CNT"), CNT);
    ADOQueryM.Open();
    if (ADOQueryM.Eof()) {
        ADOQueryM.Close();
        return;
    }
    const ItemColumns columns(ADOQueryM);
    Entries entries;
    for (qint32 rows = 0; rows < CNT && !ADOQueryM.Eof(); ++rows, ADOQueryM.Next()) {
        std::unique_ptr<TItem> row = readRowRecord(*this, ADOQueryM, columns);
        // For a random load this is the course id: the entry belongs to the draw.
        row->ZhangJieID = ZhangJieID;
        expandRow(*this, std::move(row), ItemKind, entries);
        appendToItemList(entries);
    }
    ADOQueryM.Close();
}

void TDataModuleMain::GetJHItemList()
{
    // Any flag but 0 is set: the original bank format stores true as -1.
    ItemList.Clear();
    ADOQueryM.Close();
    ADOQueryM.SetSQL(QStringLiteral("Select %1 from tabItem i %2where i.I_FAV <> 0 order by i.rowid ")
                         .arg(reviewColumns(), kChapterLookup));
    ADOQueryM.Open();
    if (!ADOQueryM.Eof()) {
        const ItemColumns columns(ADOQueryM, true);
        Entries entries;
        for (; !ADOQueryM.Eof(); ADOQueryM.Next()) {
            std::unique_ptr<TItem> row = readRowRecord(*this, ADOQueryM, columns);
            const QString type = row->ItemType;
            expandRow(*this, std::move(row), type, entries);
            appendToItemList(entries);
        }
    }
    ADOQueryM.Close();
}

void TDataModuleMain::GetCTItemList(const QString& CT_Start)
{
    GetCTItemList(CT_Start, 1, INT32_MAX);
}

qint32 TDataModuleMain::GetCTItemList(const QString& CT_Start, qint32 First, qint32 Last)
{
    // One copy of a question's entries per log row: a question logged on
    // several days of the range comes once per day, in the order the days were
    // logged. Only the log rows up to the last question kept are read, and of
    // the questions only those kept are read whole, decoded and expanded, each
    // once; its further copies are copies of those entries.
    ItemList.Clear();
    const qint32 first = std::max(First, 1);
    if (Last <= 0) {
        return 0;
    }

    // The question rows of the log rows, in log order, each with its type and
    // what tells whether it gives entries; the type comes from the (I_ID,
    // I_TYPE) index, which the engine must be told (it prefers the primary
    // key), and the question row itself is read only for an analysis question.
    // By the day index the range's rows are sorted into log order before
    // their questions are looked up, so that only the rows read are looked
    // up; the sort must stay inside its own select ("limit -1" keeps the
    // engine from merging it into the join, which would sort the joined rows).
    // In log order the read starts at the log's first row. Either read stops
    // at the last question kept.
    const QString typeIndex =
        HasIndex(QStringLiteral("ixItemIdType")) ? QStringLiteral(" indexed by ixItemIdType") : QString();
    const QString columns = QStringLiteral("i.rowid as LU_ROW, i.I_TYPE as I_TYPE, ") + TEntryCheck::Columns();
    if (ChooseLogRead(CT_Start, Last) == LogRead::ByDayIndex) {
        ADOQueryM.SetSQL(QStringLiteral("Select l.LU_LOG as LU_LOG, %1 from (select rowid as LU_LOG, ERR_I_ID from "
                                        "tabErrItemHisLog indexed by ixErrDay where ERR_DATE >= :ERR_DATE order by "
                                        "rowid limit -1) l cross join tabItem i%2 where i.I_ID = l.ERR_I_ID ")
                             .arg(columns, typeIndex));
    } else {
        ADOQueryM.SetSQL(QStringLiteral("Select l.rowid as LU_LOG, %1 from tabErrItemHisLog l not indexed cross join "
                                        "tabItem i%2 where i.I_ID = l.ERR_I_ID and l.ERR_DATE >= :ERR_DATE order by "
                                        "l.rowid ")
                             .arg(columns, typeIndex));
    }
    ADOQueryM.SetParamText(QStringLiteral("ERR_DATE"), CT_Start);
    TEntryCheck::BindTypes(ADOQueryM);
    ADOQueryM.Open();
    qint32 questions = 0;
    std::vector<qint64> order; // the question row of each log row kept, in log order
    qint64 firstLog = 0, lastLog = 0;
    std::unordered_map<qint64, bool> givesEntries; // by question row
    if (!ADOQueryM.Eof()) {
        const TEntryCheck check(ADOQueryM);
        const int logColumn = ADOQueryM.FieldIndex(QStringLiteral("LU_LOG"));
        const int rowColumn = ADOQueryM.FieldIndex(QStringLiteral("LU_ROW"));
        const int typeColumn = ADOQueryM.FieldIndex(QStringLiteral("I_TYPE"));
        for (; !ADOQueryM.Eof(); ADOQueryM.Next()) {
            const qint64 row = ADOQueryM.FieldBytes(rowColumn).toLongLong();
            auto known = givesEntries.find(row);
            if (known == givesEntries.end()) {
                known = givesEntries.emplace(row, check.GivesEntries(*this, ADOQueryM, ADOQueryM.FieldText(typeColumn)))
                            .first;
            }
            if (!known->second) {
                continue; // no entry, so no question of the range
            }
            ++questions;
            if (questions >= first) {
                const qint64 log = ADOQueryM.FieldBytes(logColumn).toLongLong();
                if (order.empty()) {
                    firstLog = log;
                }
                lastLog = log;
                order.push_back(row);
            }
            if (questions == Last) {
                break;
            }
        }
    }
    ADOQueryM.Close();
    if (order.empty()) {
        return questions;
    }

    // Each question of those log rows once, with its course and chapter names.
    // The log rows between the first and the last kept are all kept or give
    // no entry.
    ADOQueryM.SetSQL(QStringLiteral("Select %1 from tabItem i %2where i.rowid in (select i2.rowid from "
                                    "tabErrItemHisLog l not indexed cross join tabItem i2 where i2.I_ID = l.ERR_I_ID "
                                    "and l.rowid between :FROM_LOG and :TO_LOG "
                                    "and l.ERR_DATE >= :ERR_DATE) ")
                         .arg(reviewColumns(), kChapterLookup));
    ADOQueryM.SetParamInt64(QStringLiteral("FROM_LOG"), firstLog);
    ADOQueryM.SetParamInt64(QStringLiteral("TO_LOG"), lastLog);
    ADOQueryM.SetParamText(QStringLiteral("ERR_DATE"), CT_Start);
    ADOQueryM.Open();
    std::unordered_map<qint64, int> copiesLeft;
    for (const qint64 row : order) {
        ++copiesLeft[row];
    }
    std::unordered_map<qint64, Entries> entriesOf;
    entriesOf.reserve(copiesLeft.size());
    if (!ADOQueryM.Eof()) {
        const ItemColumns columns(ADOQueryM, true);
        const int rowColumn = ADOQueryM.FieldIndex(QStringLiteral("LU_ROW"));
        for (; !ADOQueryM.Eof(); ADOQueryM.Next()) {
            const qint64 rowid = ADOQueryM.FieldBytes(rowColumn).toLongLong();
            if (copiesLeft.find(rowid) == copiesLeft.end()) {
                continue; // between the kept rows, but gives no entry
            }
            std::unique_ptr<TItem> row = readRowRecord(*this, ADOQueryM, columns);
            const QString type = row->ItemType;
            expandRow(*this, std::move(row), type, entriesOf[rowid]);
        }
    }
    ADOQueryM.Close();

    // The log order again: copies for every log row but the question's last,
    // which takes the entries themselves. The list grows once, to its size.
    qsizetype total = 0;
    for (const qint64 rowid : order) {
        const auto found = entriesOf.find(rowid);
        total += found == entriesOf.end() ? 0 : static_cast<qsizetype>(found->second.size());
    }
    ItemList.Reserve(ClampToInt32(total));
    for (const qint64 rowid : order) {
        const auto found = entriesOf.find(rowid);
        if (found == entriesOf.end()) {
            continue; // the question went away between the two reads
        }
        Entries& entries = found->second;
        if (--copiesLeft[rowid] > 0) {
            for (const std::unique_ptr<TItem>& entry : entries) {
                auto copy = std::make_unique<TItem>();
                copy->AssginData(*entry);
                const QString key = copy->ItemID;
                ItemList.Add(key, std::move(copy));
            }
        } else {
            appendToItemList(entries);
        }
    }
    return questions;
}
