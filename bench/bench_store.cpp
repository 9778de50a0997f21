// The question store over a large generated bank: the text codec, the three
// kinds of question load and the write-back at the end of a practice run.
//
// Every figure is measured beside a floor in the same run: the least work
// the same result needs (the same rows read straight through the engine, the
// same statements run raw in one transaction, the same bytes hex-parsed or
// Base64-decoded by Qt). Absolute times on a shared machine say little; the
// ratio to the floor is what to watch. The table printed at the end puts each
// figure and its floors side by side.
//
// The banks are generated once and kept in the system's temporary folder
// between runs (writing the longest log takes minutes); every run works on
// fresh copies of them, so that what a run writes never reaches the next one.

#include "platform/Clock.h"
#include "store/Codec.h"
#include "store/Codes.h"
#include "store/DataModule.h"
#include "store/Globals.h"
#include "store/Settings.h"
#include "tools/bankbuilder/BankSource.h"
#include "tools/bankbuilder/BankWriter.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>
#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <ostream>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// ------------------------------------------------------------- bank shape

constexpr int kQuestionCount = 20000;
constexpr int kPracticeChapters = 16; // one of them is the 500-question chapter
constexpr int kExamPapers = 4;
constexpr int kBigChapterIndex = 2;
// The wrong-answer logs, each in a bank of its own over the same questions: a
// year of practice, and a candidate who trains daily with about 2,500 wrong
// answers a day, after 400 and after 1,200 days.
struct LogShape
{
    const char* name;
    int rows;
    int days;
    unsigned seed;
};
constexpr LogShape kShortLog{"100k", 100000, 400, 20240604};
constexpr LogShape kLongLog{"1M", 1000000, 400, 20261212};
constexpr LogShape kLongerLog{"3M", 3000000, 1200, 20270315};
constexpr LogShape kLogs[] = {kShortLog, kLongLog, kLongerLog};
// The most questions a review keeps (the set-up page's upper limit).
constexpr int kReviewKeeps = 2000;
constexpr int kWriteBackEntries = 500;

// Type mix of the 500-question chapter, "1" to "5".
constexpr int kBigChapterMix[5] = {200, 120, 100, 50, 30};
// Type mix elsewhere, in per cent.
constexpr int kCourseMixPercent[5] = {40, 25, 20, 10, 5};
constexpr int kSubQuestionsPerCase = 3;

// The random exam as the set-up page starts it.
constexpr int kRandomCounts[5] = {20, 20, 20, 2, 2};
// Large enough to take every question of a chapter, as the practice window
// does when the user asks for all of them.
constexpr int kTakeAll = 100000;

const QString kCourseId = QStringLiteral("KC01");
const QString kFirstReviewDay = QStringLiteral("00000000");
const QDate kFirstLogDay(2023, 1, 1);
// The write-back day lies after every logged day, so the first pass finds
// nothing of its own and later passes replace what the previous one wrote.
const QDateTime kWriteBackNow(QDate(2024, 6, 3), QTime(10, 30));
const QString kRunId = QStringLiteral("20240603094800");

QString chapterId(int index)
{
    return kCourseId + QStringLiteral("Z%1").arg(index + 1, 2, 10, QLatin1Char('0'));
}

QString paperId(int index)
{
    return kCourseId + QStringLiteral("S%1").arg(index + 1, 2, 10, QLatin1Char('0'));
}

QString itemTypeCode(int typeIndex)
{
    return QString::number(typeIndex + 1);
}

// --------------------------------------------------------- question texts

// Pieces of plausible exam texts. Every piece must be writable in the bank's
// code page, or the writer would store it in the clear; TextMaker checks.
const char* const kCaseOpenings[] = {
    "甲公司为增值税一般纳税人，适用的增值税税率为13%，原材料按实际成本核算。",
    "乙企业为小规模纳税人，2023年发生的部分经济业务如下。",
    "丙公司2023年12月31日有关账户的期末余额如下，假定不考虑其他因素。",
    "某工业企业只生产一种产品，月初在产品成本为%1元，本月发生直接材料费用%2元。",
    "丁公司于2023年3月1日从银行借入期限为6个月的短期借款%1元，年利率为6%。",
};
const char* const kFacts[] = {
    "购入原材料一批，取得的增值税专用发票上注明的价款为%1元，增值税税额为%2元，款项已通过银行转账支付。",
    "销售商品一批，开出的增值税专用发票上注明的售价为%1元，商品已发出，款项尚未收到。",
    "以银行存款支付本月水电费%1元，其中生产车间负担%2元，行政管理部门负担其余部分。",
    "计提本月固定资产折旧%1元，其中生产车间使用的固定资产折旧%2元。",
    "收到投资者投入的货币资金%1元，已存入开户银行。",
    "结转本月完工入库产品的实际生产成本%1元。",
    "从银行提取现金%1元，备发工资。",
    "月末盘点库存现金，发现短缺%1元，原因待查。",
    "以银行存款偿还前欠某供应单位货款%1元。",
    "按规定计算本月应交城市维护建设税%1元和教育费附加%2元。",
};
const char* const kStems[] = {
    "下列各项中，关于会计要素确认与计量的表述正确的是（　）。",
    "根据上述资料，下列会计处理中正确的是（　）。",
    "下列各项中，应计入企业管理费用的是（　）。",
    "下列关于权责发生制的说法中，不正确的是（　）。",
    "企业在编制资产负债表时，下列项目应根据总账科目余额直接填列的是（　）。",
    "下列各项中，属于会计核算基本前提的是（　）。",
    "会计人员在审核原始凭证时发现金额有错误，正确的处理方法是（　）。",
    "下列关于账簿登记规则的表述中，符合规定的是（　）。",
};
const char* const kJudgements[] = {
    "企业的会计核算应当以权责发生制为基础。",
    "原始凭证金额有错误的，应当由出具单位更正，并在更正处加盖出具单位印章。",
    "会计主体一定是法律主体，法律主体不一定是会计主体。",
    "记账凭证账务处理程序适用于规模较大、经济业务量较多的单位。",
    "企业发生的业务招待费应当计入销售费用。",
    "库存现金日记账和银行存款日记账必须采用订本式账簿。",
};
const char* const kOptions[] = {
    "借记“原材料”科目，贷记“银行存款”科目",
    "借记“应收账款”科目，贷记“主营业务收入”科目",
    "资产=负债+所有者权益",
    "收入-费用=利润",
    "会计主体、持续经营、会计分期和货币计量",
    "可靠性、相关性、可理解性和可比性",
    "管理费用",
    "销售费用",
    "财务费用",
    "制造费用",
    "应交税费——应交增值税（进项税额）",
    "由原始凭证开具单位重开或者更正",
    "采用划线更正法进行更正",
    "采用红字更正法进行更正",
    "应当计入当期损益",
    "应当计入产品成本",
    "实收资本",
    "资本公积",
    "盈余公积",
    "未分配利润",
};
const char* const kExplanations[] = {
    "本题考查会计等式的应用。", "本题考查原始凭证的审核与更正。",     "本题考查期间费用的核算范围。",
    "本题考查会计基本假设。",   "本题考查资产负债表项目的填列方法。", "本题考查增值税一般纳税人购进货物的账务处理。",
};
const char* const kReasons[] = {
    "企业行政管理部门为组织和管理生产经营活动而发生的各项费用，应当计入管理费用。",
    "原始凭证记载的各项内容均不得涂改，金额有错误的，应当由出具单位重开，不得在原始凭证上更正。",
    "会计主体不一定是法律主体，但法律主体必然是会计主体，例如企业集团可以作为一个会计主体。",
    "资产负债表中的“短期借款”等项目根据总账科目的期末余额直接填列。",
    "一般纳税人购进货物取得增值税专用发票的，其进项税额可以抵扣，不计入存货成本。",
    "权责发生制要求凡是当期已经实现的收入和已经发生或应当负担的费用，无论款项是否收付，都应当作为当期的收入和费用。",
};
const char* const kAccounts[] = {
    "库存现金", "银行存款", "原材料",       "库存商品", "应收账款", "应付账款", "短期借款", "应付职工薪酬",
    "管理费用", "制造费用", "主营业务收入", "应交税费", "固定资产", "累计折旧", "实收资本", "财务费用",
};
const char* const kChapterNames[] = {
    "总论",         "会计要素与会计科目", "会计等式",     "复式记账",     "借贷记账法下主要经济业务的账务处理",
    "会计凭证",     "会计账簿",           "账务处理程序", "财产清查",     "财务报表",
    "会计档案",     "会计法律制度",       "结算法律制度", "税收法律制度", "财政法律制度",
    "会计职业道德",
};

template <size_t N>
const char* pick(std::mt19937& random, const char* const (&pieces)[N])
{
    return pieces[std::uniform_int_distribution<size_t>(0, N - 1)(random)];
}

class TextMaker
{
public:
    TextMaker()
        : m_random(20240603)
    {
        checkCodePage(kCaseOpenings);
        checkCodePage(kFacts);
        checkCodePage(kStems);
        checkCodePage(kJudgements);
        checkCodePage(kOptions);
        checkCodePage(kExplanations);
        checkCodePage(kReasons);
        checkCodePage(kAccounts);
        checkCodePage(kChapterNames);
    }

    int number(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    bool chance(int percent) { return number(1, 100) <= percent; }

    // An amount as an exam writes it: whole hundreds of yuan.
    QString amount() { return QString::number(number(5, 5000) * 100); }

    QString withAmounts(const char* piece)
    {
        QString text = QString::fromUtf8(piece);
        if (text.contains(QLatin1String("%2"))) {
            return text.arg(amount(), amount());
        }
        if (text.contains(QLatin1String("%1"))) {
            return text.arg(amount());
        }
        return text;
    }

    // A choice question: a line or two of business facts, then the stem.
    QString choiceDetail()
    {
        QString text;
        const int facts = number(0, 2);
        for (int i = 0; i < facts; ++i) {
            text += withAmounts(pick(m_random, kFacts));
        }
        return text + withAmounts(pick(m_random, kStems));
    }

    QString judgementDetail() { return withAmounts(pick(m_random, kJudgements)); }

    // The shared material of a calculation or case question.
    QString caseDetail()
    {
        QString text = withAmounts(pick(m_random, kCaseOpenings));
        const int facts = number(3, 6);
        for (int i = 1; i <= facts; ++i) {
            text += QStringLiteral("（%1）").arg(i) + withAmounts(pick(m_random, kFacts));
        }
        return text + QStringLiteral("要求：根据上述资料，回答下列问题。");
    }

    QString option() { return QString::fromUtf8(pick(m_random, kOptions)); }

    QString explanation()
    {
        QString text = QString::fromUtf8(pick(m_random, kExplanations));
        const int reasons = number(1, 2);
        for (int i = 0; i < reasons; ++i) {
            text += QString::fromUtf8(pick(m_random, kReasons));
        }
        return text;
    }

    QString singleAnswer() { return QString(QChar(u'A' + number(0, 3))); }

    QString multipleAnswer()
    {
        QString answer;
        for (char16_t letter = u'A'; letter <= u'D'; ++letter) {
            if (chance(60)) {
                answer += QChar(letter);
            }
        }
        return answer.size() >= 2 ? answer : QStringLiteral("AB");
    }

    // A journal-entry sub-part's standard answer: row keys joined by ";".
    QString journalEntry()
    {
        const QString value = amount();
        QString entry = QStringLiteral("借:%1=%2").arg(QString::fromUtf8(pick(m_random, kAccounts)), value);
        if (chance(40)) {
            const QString tax = amount();
            entry += QStringLiteral(";借:应交税费=%1").arg(tax);
        }
        return entry + QStringLiteral(";贷:%1=%2").arg(QString::fromUtf8(pick(m_random, kAccounts)), value);
    }

    QString chapterName(int index) const
    {
        return QStringLiteral("第%1章 ").arg(index + 1)
               + QString::fromUtf8(kChapterNames[index % std::size(kChapterNames)]);
    }

    std::mt19937& random() { return m_random; }

private:
    template <size_t N>
    static void checkCodePage(const char* const (&pieces)[N])
    {
        for (const char* piece : pieces) {
            ToCodePage(QString::fromUtf8(piece)); // raises for a character the bank cannot hold
        }
    }

    std::mt19937 m_random;
};

QuestionRow makeQuestion(TextMaker& text, const QString& id, const QString& chapter, int typeIndex)
{
    QuestionRow q;
    q.id = id;
    q.chapterId = chapter;
    q.type = itemTypeCode(typeIndex);
    q.fav = text.chance(5);
    q.mark = text.chance(2);
    switch (typeIndex) {
    case 0: // single choice
    case 1: // multiple choice
        q.detail = text.choiceDetail();
        for (int i = 0; i < 4; ++i) {
            q.options[static_cast<size_t>(i)] = text.option();
        }
        if (text.chance(20)) {
            q.options[4] = text.option();
        }
        q.answer = typeIndex == 0 ? text.singleAnswer() : text.multipleAnswer();
        q.desc = text.explanation();
        q.score = typeIndex == 0 ? 1 : 2;
        break;
    case 2: // true or false
        q.detail = text.judgementDetail();
        q.options[0] = QStringLiteral("正确");
        q.options[1] = QStringLiteral("错误");
        q.answer = text.chance(50) ? QStringLiteral("A") : QStringLiteral("B");
        q.desc = text.explanation();
        q.score = 1;
        break;
    case 3: { // calculation: journal-entry and amount sub-parts
        q.detail = text.caseDetail();
        const int parts = text.number(2, 5);
        for (int i = 0; i < parts; ++i) {
            q.options[static_cast<size_t>(i)] = text.chance(70) ? text.journalEntry() : text.amount();
        }
        q.answer = QStringLiteral("见各小题");
        q.desc = text.explanation();
        q.score = 10;
        break;
    }
    default: // case question: the material only, sub-questions come separately
        q.detail = text.caseDetail();
        q.answer = QString();
        q.desc = text.explanation();
        q.score = 2 * kSubQuestionsPerCase;
        break;
    }
    return q;
}

void addSubQuestions(TextMaker& text, BankSource& source, const QString& questionId)
{
    for (int no = 1; no <= kSubQuestionsPerCase; ++no) {
        SubQuestionRow s;
        s.questionId = questionId;
        s.no = no;
        s.subject = text.choiceDetail();
        for (int i = 0; i < 4; ++i) {
            s.options[static_cast<size_t>(i)] = text.option();
        }
        s.type = text.chance(50) ? ItemTypeDanXuan : ItemTypeDuoXuan;
        s.answer = s.type == ItemTypeDanXuan ? text.singleAnswer() : text.multipleAnswer();
        s.desc = text.explanation();
        s.score = 2;
        source.subQuestions.push_back(s);
    }
}

// The wrong-answer log: many days in date order, each with its own questions.
std::vector<WrongLogRow> generateWrongLog(const BankSource& source, std::mt19937& random, int rows, int days)
{
    std::vector<WrongLogRow> log;
    log.reserve(static_cast<size_t>(rows));
    const int perDay = rows / days;
    std::uniform_int_distribution<int> anyQuestion(0, static_cast<int>(source.questions.size()) - 1);
    std::vector<char> taken(source.questions.size());
    for (int d = 0; d < days; ++d) {
        const QString day = kFirstLogDay.addDays(d).toString(ErrDateFormat);
        std::fill(taken.begin(), taken.end(), 0);
        for (int n = 0; n < perDay;) {
            const int q = anyQuestion(random);
            if (!taken[static_cast<size_t>(q)]) {
                taken[static_cast<size_t>(q)] = 1;
                log.push_back({day, source.questions[static_cast<size_t>(q)].id});
                ++n;
            }
        }
    }
    return log;
}

// The wrong-question review's date ranges as the set-up page sets them
// ("当天错题", "最近一周错题", "最近一月错题", "所有错题"), on the log's last day.
struct ReviewRange
{
    const char* name;
    int daysBack;
};
constexpr ReviewRange kToday{"Today", 0};
constexpr ReviewRange kWeek{"Week", 7};
constexpr ReviewRange kMonth{"Month", 30};
constexpr ReviewRange kAll{"All", 1000};

QString rangeStart(const LogShape& log, const ReviewRange& range)
{
    return kFirstLogDay.addDays(log.days - 1 - range.daysBack).toString(ErrDateFormat);
}

BankSource generateBank()
{
    TextMaker text;
    BankSource source;
    source.courses.push_back({kCourseId, QStringLiteral("会计基础"), QStringLiteral("kjjc.htm")});

    struct Holder
    {
        QString id;
        std::vector<int> mix;
    };
    std::vector<Holder> holders;
    const int others = kPracticeChapters - 1 + kExamPapers;
    const int perOther = (kQuestionCount - 500) / others;
    int left = kQuestionCount - 500;
    for (int c = 0; c < kPracticeChapters; ++c) {
        source.chapters.push_back({chapterId(c), text.chapterName(c), kCourseId, KeChengTypeZhangJie});
    }
    for (int p = 0; p < kExamPapers; ++p) {
        source.chapters.push_back(
            {paperId(p), QStringLiteral("模拟试卷（%1）").arg(p + 1), kCourseId, KeChengTypeShiJuan});
    }
    for (const ChapterRow& chapter : source.chapters) {
        Holder holder{chapter.id, {}};
        if (chapter.id == chapterId(kBigChapterIndex)) {
            holder.mix.assign(std::begin(kBigChapterMix), std::end(kBigChapterMix));
        } else {
            const int size = (&chapter == &source.chapters.back()) ? left : perOther;
            left -= size;
            int given = 0;
            for (int t = 0; t < 5; ++t) {
                const int n = t == 4 ? size - given : size * kCourseMixPercent[t] / 100;
                holder.mix.push_back(n);
                given += n;
            }
        }
        holders.push_back(holder);
    }

    int serial = 0;
    for (const Holder& holder : holders) {
        // Types interleaved in id order, as a bank edited chapter by chapter has them.
        std::vector<int> types;
        for (int t = 0; t < 5; ++t) {
            types.insert(types.end(), static_cast<size_t>(holder.mix[static_cast<size_t>(t)]), t);
        }
        std::shuffle(types.begin(), types.end(), text.random());
        for (int t : types) {
            const QString id = QStringLiteral("I%1").arg(++serial, 6, 10, QLatin1Char('0'));
            source.questions.push_back(makeQuestion(text, id, holder.id, t));
            if (t == 4) {
                addSubQuestions(text, source, id);
            }
        }
    }
    return source;
}

// ------------------------------------------------------------ the fixture

// A prepared statement on the bank's own connection, for the floors.
class RawStatement
{
public:
    RawStatement(sqlite3* db, const char* sql)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK) {
            const std::string message = sqlite3_errmsg(db);
            sqlite3_finalize(m_stmt);
            throw std::runtime_error("prepare failed: " + message + " in " + sql);
        }
        for (int i = 0; i < sqlite3_column_count(m_stmt); ++i) {
            m_storedForm.push_back(isStoredFormColumn(sqlite3_column_name(m_stmt, i)));
        }
    }
    ~RawStatement() { sqlite3_finalize(m_stmt); }
    RawStatement(const RawStatement&) = delete;
    RawStatement& operator=(const RawStatement&) = delete;

    void bind(int index, const QByteArray& text)
    {
        sqlite3_bind_text(m_stmt, index, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void bind(int index, int value) { sqlite3_bind_int(m_stmt, index, value); }
    bool step()
    {
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW) {
            return true;
        }
        if (rc != SQLITE_DONE) {
            throw std::runtime_error(std::string("step failed: ") + sqlite3_errmsg(sqlite3_db_handle(m_stmt)));
        }
        return false;
    }
    void reset()
    {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }
    void execute()
    {
        step();
        sqlite3_reset(m_stmt);
    }

    // Fetches every column of the current row as the loader would read it
    // (texts as UTF-8, numbers as numbers) and returns the bytes of the
    // columns that hold question text in its stored form.
    qint64 touchRow()
    {
        qint64 bytes = 0;
        const int columns = sqlite3_column_count(m_stmt);
        for (int i = 0; i < columns; ++i) {
            if (sqlite3_column_type(m_stmt, i) == SQLITE_TEXT) {
                benchmark::DoNotOptimize(sqlite3_column_text(m_stmt, i));
                const int size = sqlite3_column_bytes(m_stmt, i);
                if (m_storedForm[static_cast<size_t>(i)]) {
                    bytes += size;
                }
            } else {
                benchmark::DoNotOptimize(sqlite3_column_int64(m_stmt, i));
            }
        }
        return bytes;
    }
    QByteArray text(int column) const
    {
        return QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column)),
                          sqlite3_column_bytes(m_stmt, column));
    }
    int integer(int column) const { return sqlite3_column_int(m_stmt, column); }
    sqlite3_stmt* handle() const { return m_stmt; }

private:
    static bool isStoredFormColumn(const char* name)
    {
        static const QSet<QByteArray> columns = {
            "I_DETAL",    "I_A",  "I_B",  "I_C",  "I_D",  "I_E",  "I_F",  "I_ANSWER",  "I_ANSWER_DESC",
            "EX_Subject", "EX_A", "EX_B", "EX_C", "EX_D", "EX_E", "EX_F", "EX_ANSWER", "EX_DES"};
        return columns.contains(QByteArray(name));
    }

    sqlite3_stmt* m_stmt = nullptr;
    std::vector<bool> m_storedForm;
};

// Generated banks are kept here between runs, one set per user (another
// user's could neither be replaced nor, perhaps, read). Raise the version
// whenever the generator makes something else.
constexpr int kCacheVersion = 2;

QString cachedBankPath(const LogShape& log)
{
    return QDir(QDir::tempPath())
        .filePath(QStringLiteral("trainer-bench-store-v%1-u%2-%3.mdb")
                      .arg(kCacheVersion)
                      .arg(getuid())
                      .arg(QLatin1String(log.name)));
}

// One generated bank in a program folder of its own.
struct BenchBank
{
    QTemporaryDir dir;
    std::unique_ptr<TDataModuleMain> db;
    double writeSeconds = -1; // below 0: copied from the cache

    sqlite3* handle() { return db->ADOConnection.Handle(); }

    // Copies the cached bank of log into the program folder and opens it;
    // false when there is none, or when it is not what the generator makes
    // with the current settings (another key, another size, a damaged file).
    bool openCached(const LogShape& log)
    {
        db.reset();
        const QString data = QDir(dir.path()).filePath(QStringLiteral("Data"));
        const QString file = QDir(data).filePath(QStringLiteral("sys.mdb"));
        QFile::remove(file);
        if (!QDir().mkpath(data) || !QFile::copy(cachedBankPath(log), file)) {
            return false;
        }
        ApplicationDir = dir.path();
        db = std::make_unique<TDataModuleMain>();
        try {
            RawStatement check(handle(), "select (select count(*) from tabErrItemHisLog), (select count(*) from "
                                         "tabItem), (select I_DETAL from tabItem order by rowid limit 1)");
            check.step();
            const QByteArray stored = check.text(2);
            if (check.integer(0) == log.rows && check.integer(1) == kQuestionCount
                && db->DcStr(QByteArrayView(stored)) != QString::fromLatin1(stored)) {
                return true;
            }
        } catch (const std::exception&) {
        }
        db.reset();
        return false;
    }
};

struct Fixture
{
    std::array<BenchBank, std::size(kLogs)> banks;
    double generateSeconds = -1; // below 0: every bank came from the cache

    // Stored values of every question-text column of a sample of questions,
    // as the loaders receive them, and the Base64 inside each one.
    std::vector<QByteArray> storedSample; // as the engine hands the column text over
    std::vector<QByteArray> base64Sample;
    qint64 storedSampleBytes = 0;

    int reviewRows = 0;

    // The bank of the short log, on which every figure but the reviews runs.
    BenchBank& main() { return banks[0]; }
    TDataModuleMain& db() { return *main().db; }
    sqlite3* handle() { return main().handle(); }

    Fixture()
    {
        std::optional<BankSource> source;
        QElapsedTimer timer;
        for (size_t i = 0; i < std::size(kLogs); ++i) {
            const LogShape& log = kLogs[i];
            BenchBank& bank = banks[i];
            if (!bank.dir.isValid()) {
                throw std::runtime_error("no temporary folder");
            }
            if (bank.openCached(log)) {
                continue;
            }
            if (!source) {
                timer.start();
                source = generateBank();
                generateSeconds = timer.elapsed() / 1000.0;
            }
            timer.start();
            std::mt19937 random(log.seed);
            source->wrongLog = generateWrongLog(*source, random, log.rows, log.days);
            WriteBank(*source, cachedBankPath(log));
            source->wrongLog = {};
            bank.writeSeconds = timer.elapsed() / 1000.0;
            if (!bank.openCached(log)) {
                throw std::runtime_error("the bank just generated does not open");
            }
        }
        ApplicationDir = main().dir.path();
        DataModuleMain = &db();

        const QString key = Settings::QuestionTextKey();
        RawStatement sample(handle(),
                            "select I_DETAL, I_A, I_B, I_C, I_D, I_E, I_F, I_ANSWER, I_ANSWER_DESC from tabItem "
                            "where rowid % 10 = 0");
        while (sample.step()) {
            for (int i = 0; i < 9; ++i) {
                const QByteArray stored = sample.text(i);
                storedSample.push_back(stored);
                base64Sample.push_back(UnEncryptString(QString::fromLatin1(stored), key).toLatin1());
                storedSampleBytes += stored.size();
            }
        }
        RawStatement count(handle(),
                           "select count(*) from tabErrItemHisLog, tabItem where I_ID = ERR_I_ID and ERR_DATE >= ?1");
        count.bind(1, kFirstReviewDay.toUtf8());
        count.step();
        reviewRows = count.integer(0);
    }

    ~Fixture()
    {
        ItemList.Clear();
        if (DataModuleMain == &db()) {
            DataModuleMain = nullptr;
        }
    }
};

Fixture* g_fixture = nullptr;

// Store operations raise on a database fault; a benchmark reports it instead.
template <class Body>
void guarded(benchmark::State& state, Body body)
{
    try {
        body();
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

void clearItemsUntimed(benchmark::State& state)
{
    state.PauseTiming();
    ItemList.Clear();
    state.ResumeTiming();
}

void setRate(benchmark::State& state, const char* name, double perIteration)
{
    state.counters[name] = benchmark::Counter(perIteration, benchmark::Counter::kIsIterationInvariantRate);
}

void setPerIteration(benchmark::State& state, const char* name, double perIteration)
{
    state.counters[name] = benchmark::Counter(perIteration);
}

// ------------------------------------------------------------------ DcStr

void BM_DcStr(benchmark::State& state)
{
    const Fixture& f = *g_fixture;
    for (auto _ : state) {
        for (const QByteArray& stored : f.storedSample) {
            benchmark::DoNotOptimize(DataModuleMain->DcStr(QByteArrayView(stored)));
        }
    }
    state.SetBytesProcessed(state.iterations() * f.storedSampleBytes);
    setRate(state, "values/s", static_cast<double>(f.storedSample.size()));
}

constexpr std::array<quint8, 256> kHexTable = [] {
    std::array<quint8, 256> table{};
    for (int c = '0'; c <= '9'; ++c) table[static_cast<size_t>(c)] = static_cast<quint8>(c - '0');
    for (int c = 'A'; c <= 'F'; ++c) table[static_cast<size_t>(c)] = static_cast<quint8>(c - 'A' + 10);
    for (int c = 'a'; c <= 'f'; ++c) table[static_cast<size_t>(c)] = static_cast<quint8>(c - 'a' + 10);
    return table;
}();

// Floor: every pair of hex digits of the same stored values into a byte by a
// table, nothing checked and nothing else done: the least that reading the
// stored form at all costs, and so the fastest any decoder can go.
void BM_DcStrFloorHex(benchmark::State& state)
{
    const Fixture& f = *g_fixture;
    QByteArray bytes;
    for (auto _ : state) {
        for (const QByteArray& stored : f.storedSample) {
            const qsizetype pairs = stored.size() / 2;
            bytes.resize(pairs);
            const auto* in = reinterpret_cast<const unsigned char*>(stored.constData());
            char* out = bytes.data();
            for (qsizetype i = 0; i < pairs; ++i) {
                out[i] = static_cast<char>(kHexTable[in[2 * i]] << 4 | kHexTable[in[2 * i + 1]]);
            }
            benchmark::DoNotOptimize(bytes.data());
        }
    }
    state.SetBytesProcessed(state.iterations() * f.storedSampleBytes);
    setRate(state, "values/s", static_cast<double>(f.storedSample.size()));
}

// Floor: the same work chained from plain parts: hex pairs to bytes and the
// scramble undone in one loop, then Qt's Base64 decoder, then Qt's GBK
// decoder. What a careful decoder built from library pieces costs.
void BM_DcStrFloorChainedParts(benchmark::State& state)
{
    const Fixture& f = *g_fixture;
    const QByteArray key = Settings::QuestionTextKey().toLatin1();
    QStringDecoder decoder("GBK", QStringConverter::Flag::Stateless);
    QByteArray base64;
    for (auto _ : state) {
        for (const QByteArray& stored : f.storedSample) {
            const auto* in = reinterpret_cast<const unsigned char*>(stored.constData());
            const qsizetype chars = (stored.size() - 2) / 2;
            base64.resize(chars);
            int offset = kHexTable[in[0]] << 4 | kHexTable[in[1]];
            qsizetype k = 0;
            for (qsizetype i = 0; i < chars; ++i) {
                const int value = kHexTable[in[2 + 2 * i]] << 4 | kHexTable[in[3 + 2 * i]];
                const int t = value ^ static_cast<unsigned char>(key[k]);
                k = k + 1 == key.size() ? 0 : k + 1;
                base64[i] = static_cast<char>(t > offset ? t - offset : t + 255 - offset);
                offset = value;
            }
            benchmark::DoNotOptimize(QString(decoder.decode(QByteArray::fromBase64(base64))));
        }
    }
    state.SetBytesProcessed(state.iterations() * f.storedSampleBytes);
    setRate(state, "values/s", static_cast<double>(f.storedSample.size()));
}

// Floor: Qt's own Base64 and GBK decoders over the Base64 inside the same
// values, the least that turning the unscrambled text into a QString costs
// with library parts. Bytes are counted as stored bytes, so the MiB/s figures
// compare directly.
void BM_DcStrFloorQtBase64Gbk(benchmark::State& state)
{
    const Fixture& f = *g_fixture;
    QStringDecoder decoder("GBK", QStringConverter::Flag::Stateless);
    for (auto _ : state) {
        for (const QByteArray& base64 : f.base64Sample) {
            benchmark::DoNotOptimize(QString(decoder.decode(QByteArray::fromBase64(base64))));
        }
    }
    state.SetBytesProcessed(state.iterations() * f.storedSampleBytes);
    setRate(state, "values/s", static_cast<double>(f.base64Sample.size()));
}

// ---------------------------------------------------------- chapter load

const char* const kChapterSql =
    "Select I_ID, I_TYPE, I_DETAL, I_A, I_B, I_C, I_D, I_E, I_F, I_ANSWER, I_ANSWER_DESC, I_MARK, I_FAV, I_SCORE, "
    "I_PIC from tabItem where Z_ID = ?1 and I_TYPE = ?2 order by I_ID limit ?3";
const char* const kRandomSql =
    "Select I_ID, I_TYPE, I_DETAL, I_A, I_B, I_C, I_D, I_E, I_F, I_ANSWER, I_ANSWER_DESC, I_MARK, I_FAV, I_SCORE, "
    "I_PIC from tabItem where rowid in (select a.rowid from tabItem a where a.Z_ID in (select b.Z_ID from "
    "tabZhangJie b where b.M_ID = ?1) and a.I_TYPE = ?2 order by random() limit ?3) order by random()";
const char* const kSubSql = "Select EX_Subject, EX_No, EX_A, EX_B, EX_C, EX_D, EX_E, EX_F, EX_ANSWER, EX_DES, EX_TYPE, "
                            "EX_SCORE from tabExItem where I_ID = ?1 order by EX_No";

struct RawCount
{
    qint64 rows = 0;
    qint64 subRows = 0;
    qint64 bytes = 0;
};

// The sub-questions of one case question, read raw.
void readSubRows(RawStatement& sub, const QByteArray& questionId, RawCount& count)
{
    sub.bind(1, questionId);
    while (sub.step()) {
        count.bytes += sub.touchRow();
        ++count.subRows;
    }
    sub.reset();
}

// The five per-type reads of a load, straight through the engine: the same
// statement shape, every column fetched, nothing decoded and no entry built.
// The statements are prepared once by the caller and kept, as the store keeps
// its own.
RawCount readLoadRaw(RawStatement& query, RawStatement& sub, const QString& holder, const int (&counts)[5])
{
    RawCount count;
    const QByteArray holderId = holder.toUtf8();
    for (int t = 0; t < 5; ++t) {
        query.bind(1, holderId);
        query.bind(2, itemTypeCode(t).toUtf8());
        query.bind(3, counts[t]);
        while (query.step()) {
            count.bytes += query.touchRow();
            ++count.rows;
            if (t == 4) {
                readSubRows(sub, query.text(0), count);
            }
        }
        query.reset();
    }
    return count;
}

void BM_ChapterLoad(benchmark::State& state)
{
    const QString chapter = chapterId(kBigChapterIndex);
    guarded(state, [&] {
        int entries = 0;
        for (auto _ : state) {
            clearItemsUntimed(state);
            for (int t = 0; t < 5; ++t) {
                DataModuleMain->AddItem(chapter, itemTypeCode(t), kTakeAll, 0);
            }
            entries = ItemList.Count();
        }
        ItemList.Clear();
        setRate(state, "rows/s", 500);
        setRate(state, "entries/s", entries);
    });
}

void BM_ChapterLoadFloor(benchmark::State& state)
{
    const int all[5] = {kTakeAll, kTakeAll, kTakeAll, kTakeAll, kTakeAll};
    guarded(state, [&] {
        RawStatement query(g_fixture->handle(), kChapterSql);
        RawStatement sub(g_fixture->handle(), kSubSql);
        RawCount count;
        for (auto _ : state) {
            count = readLoadRaw(query, sub, chapterId(kBigChapterIndex), all);
        }
        setRate(state, "rows/s", static_cast<double>(count.rows));
        setPerIteration(state, "sub_rows", static_cast<double>(count.subRows));
        setPerIteration(state, "stored_MB", count.bytes / 1e6);
    });
}

// ----------------------------------------------------------- random load

void BM_RandomLoad(benchmark::State& state)
{
    guarded(state, [&] {
        int entries = 0;
        for (auto _ : state) {
            clearItemsUntimed(state);
            for (int t = 0; t < 5; ++t) {
                DataModuleMain->AddItem(kCourseId, itemTypeCode(t), kRandomCounts[t], 1);
            }
            entries = ItemList.Count();
        }
        ItemList.Clear();
        int rows = 0;
        for (int n : kRandomCounts) {
            rows += n;
        }
        setRate(state, "rows/s", rows);
        setRate(state, "entries/s", entries);
    });
}

void BM_RandomLoadFloor(benchmark::State& state)
{
    guarded(state, [&] {
        RawStatement query(g_fixture->handle(), kRandomSql);
        RawStatement sub(g_fixture->handle(), kSubSql);
        RawCount count;
        for (auto _ : state) {
            count = readLoadRaw(query, sub, kCourseId, kRandomCounts);
        }
        setRate(state, "rows/s", static_cast<double>(count.rows));
        setPerIteration(state, "sub_rows", static_cast<double>(count.subRows));
        setPerIteration(state, "stored_MB", count.bytes / 1e6);
    });
}

// A second floor for the random draw: the ids are drawn first from the
// indexes alone, then each drawn row is read by its id, one statement a row.
void BM_RandomLoadFloorIdsFirst(benchmark::State& state)
{
    guarded(state, [&] {
        sqlite3* db = g_fixture->handle();
        RawCount count;
        for (auto _ : state) {
            count = RawCount();
            RawStatement draw(db, "select a.I_ID from tabZhangJie b join tabItem a on a.Z_ID = b.Z_ID "
                                  "where b.M_ID = ?1 and a.I_TYPE = ?2 order by random() limit ?3");
            RawStatement row(db, "Select I_ID, I_TYPE, I_DETAL, I_A, I_B, I_C, I_D, I_E, I_F, I_ANSWER, "
                                 "I_ANSWER_DESC, I_MARK, I_FAV, I_SCORE, I_PIC from tabItem where I_ID = ?1");
            RawStatement sub(db, kSubSql);
            const QByteArray course = kCourseId.toUtf8();
            for (int t = 0; t < 5; ++t) {
                draw.bind(1, course);
                draw.bind(2, itemTypeCode(t).toUtf8());
                draw.bind(3, kRandomCounts[t]);
                while (draw.step()) {
                    const QByteArray id = draw.text(0);
                    row.bind(1, id);
                    while (row.step()) {
                        count.bytes += row.touchRow();
                        ++count.rows;
                    }
                    row.reset();
                    if (t == 4) {
                        readSubRows(sub, id, count);
                    }
                }
                draw.reset();
            }
        }
        setRate(state, "rows/s", static_cast<double>(count.rows));
        setPerIteration(state, "sub_rows", static_cast<double>(count.subRows));
        setPerIteration(state, "stored_MB", count.bytes / 1e6);
    });
}

// ----------------------------------------------------------- review load

void BM_ReviewLoad(benchmark::State& state)
{
    guarded(state, [&] {
        int entries = 0;
        for (auto _ : state) {
            clearItemsUntimed(state);
            DataModuleMain->GetCTItemList(kFirstReviewDay);
            entries = ItemList.Count();
        }
        ItemList.Clear();
        setRate(state, "rows/s", g_fixture->reviewRows);
        setRate(state, "entries/s", entries);
    });
}

// Reads every row of the review statement sql raw (the case rows' sub-questions
// too), after running the statement before, when there is one, to its end.
RawCount readReviewRaw(sqlite3* db, const char* before, const char* sql)
{
    RawCount count;
    if (before) {
        RawStatement order(db, before);
        order.bind(1, kFirstReviewDay.toUtf8());
        std::vector<qint64> rows;
        while (order.step()) {
            rows.push_back(sqlite3_column_int64(order.handle(), 0));
        }
        benchmark::DoNotOptimize(rows.data());
    }
    RawStatement query(db, sql);
    RawStatement sub(db, kSubSql);
    query.bind(1, kFirstReviewDay.toUtf8());
    while (query.step()) {
        count.bytes += query.touchRow();
        ++count.rows;
        if (query.text(2) == "5") {
            readSubRows(sub, query.text(1), count);
        }
    }
    return count;
}

void reviewFloor(benchmark::State& state, const char* before, const char* sql)
{
    guarded(state, [&] {
        RawCount count;
        for (auto _ : state) {
            count = readReviewRaw(g_fixture->handle(), before, sql);
        }
        setRate(state, "rows/s", static_cast<double>(count.rows));
        setPerIteration(state, "sub_rows", static_cast<double>(count.subRows));
        setPerIteration(state, "stored_MB", count.bytes / 1e6);
    });
}

// Floor: the log joined to its questions, with the chapter and course names
// in the same statement, and the sub-questions of every case row, read raw:
// every question read again for every log row.
void BM_ReviewLoadFloor(benchmark::State& state)
{
    reviewFloor(state, nullptr,
                "Select a.Z_ID, I_ID, I_TYPE, I_DETAL, I_A, I_B, I_C, I_D, I_E, I_F, I_ANSWER, I_ANSWER_DESC, "
                "I_MARK, I_FAV, I_SCORE, I_PIC, z.Z_Name, z.M_ID, m.Moudle_Name "
                "from tabErrItemHisLog e join tabItem a on a.I_ID = e.ERR_I_ID "
                "left join tabZhangJie z on z.Z_ID = a.Z_ID left join tabMoudle m on m.Moudle_ID = z.M_ID "
                "where e.ERR_DATE >= ?1");
}

// Floor: the least the review must read: the question rows of the log rows in
// log order, then each logged question once with its chapter and course
// names, and the sub-questions of each case question once, raw.
void BM_ReviewLoadFloorOnce(benchmark::State& state)
{
    reviewFloor(state,
                "select i.rowid from tabErrItemHisLog l join tabItem i on i.I_ID = l.ERR_I_ID "
                "where l.ERR_DATE >= ?1 order by l.rowid",
                "Select i.Z_ID, I_ID, I_TYPE, I_DETAL, I_A, I_B, I_C, I_D, I_E, I_F, I_ANSWER, I_ANSWER_DESC, "
                "I_MARK, I_FAV, I_SCORE, I_PIC, z.Z_Name, z.M_ID, m.Moudle_Name from tabItem i "
                "left join tabZhangJie z on z.Z_ID = i.Z_ID left join tabMoudle m on m.Moudle_ID = z.M_ID "
                "where i.rowid in (select i2.rowid from tabErrItemHisLog l join tabItem i2 on "
                "i2.I_ID = l.ERR_I_ID where l.ERR_DATE >= ?1)");
}

// ---------------------------------------------------- review of a range

BenchBank& bankOf(const LogShape& log)
{
    for (size_t i = 0; i < std::size(kLogs); ++i) {
        if (std::strcmp(kLogs[i].name, log.name) == 0) {
            return g_fixture->banks[i];
        }
    }
    throw std::logic_error("no bank of that log");
}

// The review as the set-up page starts it: questions 1 to 2000 of the log's
// range, to a loaded list.
void BM_ReviewRange(benchmark::State& state, LogShape log, ReviewRange range)
{
    guarded(state, [&] {
        TDataModuleMain& db = *bankOf(log).db;
        const QString day = rangeStart(log, range);
        int entries = 0;
        for (auto _ : state) {
            clearItemsUntimed(state);
            db.GetCTItemList(day, 1, kReviewKeeps);
            entries = ItemList.Count();
        }
        ItemList.Clear();
        setPerIteration(state, "entries", entries);
    });
}

// The two ways of reading a range of the log raw. By the day index: the
// range's rows found by the (day, question) index, sorted into log order
// without their questions, which are then looked up row by row as far as the
// read goes. In log order: the log read from its start, each row of the range
// looked up. Either stops at the last question kept, so the first costs about
// the range's rows and the second about the rows before the range.
enum class RawWay {
    DayIndex,
    LogOrder,
};

// Whether a question of the generated bank gives entries, worked out as the
// store must for any bank: a calculation question needs a part whose text is
// neither empty nor "-", a case question a sub-question. The statement's
// columns from `first` on are the six parts (calculation questions only) and
// whether there are sub-questions (case questions only).
bool givesEntriesRaw(TDataModuleMain& db, const RawStatement& row, int typeColumn, int first)
{
    const QByteArray type = row.text(typeColumn);
    if (type == "1" || type == "2" || type == "3") {
        return true;
    }
    if (type == "4") {
        for (int i = 0; i < 6; ++i) {
            if (!IsAbsentText(db.DcStr(QByteArrayView(row.text(first + i))))) {
                return true;
            }
        }
        return false;
    }
    return type == "5" && row.integer(first + 6) != 0;
}

// The parts of a calculation question and whether a case question has
// sub-questions, read only for those types (bound as ?3 and ?4).
const std::string kEntryColumns =
    "case when i.I_TYPE = ?3 then i.I_A end, case when i.I_TYPE = ?3 then i.I_B end, case when i.I_TYPE = ?3 then "
    "i.I_C end, case when i.I_TYPE = ?3 then i.I_D end, case when i.I_TYPE = ?3 then i.I_E end, case when "
    "i.I_TYPE = ?3 then i.I_F end, case when i.I_TYPE = ?4 then exists (select 1 from tabExItem e where e.I_ID = "
    "i.I_ID) end";

void bindEntryTypes(RawStatement& statement)
{
    statement.bind(3, QByteArray(ItemTypeJiSuanFenXi.toLatin1()));
    statement.bind(4, QByteArray(ItemTypeAnLiFenXi.toLatin1()));
}

const std::string kRangeByDaySql =
    "select i.rowid, i.I_TYPE, " + kEntryColumns
    + " from (select rowid as r, ERR_I_ID from tabErrItemHisLog indexed by "
      "ixErrDay where ERR_DATE >= ?1 order by rowid limit -1) l cross join tabItem i indexed by ixItemIdType "
      "where i.I_ID = l.ERR_I_ID";
const std::string kRangeInLogOrderSql =
    "select i.rowid, i.I_TYPE, " + kEntryColumns
    + " from tabErrItemHisLog l not indexed cross join tabItem i "
      "indexed by ixItemIdType where i.I_ID = l.ERR_I_ID and l.ERR_DATE >= ?1 order by l.rowid";

const char* const kOneQuestionSql =
    "Select i.Z_ID, I_ID, I_TYPE, I_DETAL, I_A, I_B, I_C, I_D, I_E, I_F, I_ANSWER, I_ANSWER_DESC, I_MARK, I_FAV, "
    "I_SCORE, I_PIC, z.Z_Name, z.M_ID, m.Moudle_Name from tabItem i left join tabZhangJie z on z.Z_ID = i.Z_ID "
    "left join tabMoudle m on m.Moudle_ID = z.M_ID where i.rowid = ?1";

// Floor: the least the same review must read: the question rows of the
// range's log rows in log order, each question's type looked up and whether
// it gives entries worked out once, up to the 2000th question that does;
// then each of those questions once with its chapter and course names and
// the sub-questions of each case question, raw.
void BM_ReviewRangeFloor(benchmark::State& state, LogShape log, ReviewRange range, RawWay way)
{
    guarded(state, [&] {
        TDataModuleMain& store = *bankOf(log).db;
        sqlite3* db = bankOf(log).handle();
        const QByteArray day = rangeStart(log, range).toUtf8();
        RawStatement order(db, (way == RawWay::DayIndex ? kRangeByDaySql : kRangeInLogOrderSql).c_str());
        RawStatement question(db, kOneQuestionSql);
        RawStatement sub(db, kSubSql);
        RawCount count;
        for (auto _ : state) {
            count = RawCount();
            order.bind(1, day);
            bindEntryTypes(order);
            std::vector<qint64> rows;
            std::unordered_map<qint64, bool> givesEntries;
            while (static_cast<int>(rows.size()) < kReviewKeeps && order.step()) {
                const qint64 row = sqlite3_column_int64(order.handle(), 0);
                auto known = givesEntries.find(row);
                if (known == givesEntries.end()) {
                    known = givesEntries.emplace(row, givesEntriesRaw(store, order, 1, 2)).first;
                }
                if (known->second) {
                    rows.push_back(row);
                }
            }
            order.reset();
            std::sort(rows.begin(), rows.end());
            rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
            for (const qint64 row : rows) {
                sqlite3_bind_int64(question.handle(), 1, row);
                while (question.step()) {
                    count.bytes += question.touchRow();
                    ++count.rows;
                    if (question.text(2) == "5") {
                        readSubRows(sub, question.text(1), count);
                    }
                }
                question.reset();
            }
        }
        setPerIteration(state, "questions", static_cast<double>(count.rows));
        setPerIteration(state, "stored_MB", count.bytes / 1e6);
    });
}

// The count of a range as the set-up page asks it.
void BM_WrongCount(benchmark::State& state, LogShape log, ReviewRange range)
{
    guarded(state, [&] {
        TDataModuleMain& db = *bankOf(log).db;
        const QString day = rangeStart(log, range);
        qint32 zong = 0;
        for (auto _ : state) {
            qint32 dan = 0, duo = 0, pan = 0, fen = 0;
            zong = 0;
            db.GetCTItemCnt(zong, dan, duo, pan, fen, day);
            benchmark::DoNotOptimize(zong);
        }
        setPerIteration(state, "counted", zong);
    });
}

// Raw counts of a range, per question: the range's rows grouped by question
// over the (day, question) index, which sorts them, or the whole log's
// (question, day) index read through, whose rows come grouped already. Each
// question's type is then looked up once and, for an analysis question,
// whether it gives entries worked out; the counts are added up per type.
const std::string kCountByDaySql =
    "select g.cnt, i.I_TYPE, " + kEntryColumns
    + " from (select ERR_I_ID, count(*) as cnt from tabErrItemHisLog "
      "indexed by ixErrDay where ERR_DATE >= ?1 group by ERR_I_ID) g cross join tabItem i indexed by ixItemIdType "
      "where i.I_ID = g.ERR_I_ID";
const std::string kCountWholeLogSql =
    "select g.cnt, i.I_TYPE, " + kEntryColumns
    + " from (select ERR_I_ID, count(*) as cnt from tabErrItemHisLog "
      "indexed by ixErrItemDay where ERR_DATE >= ?1 group by ERR_I_ID) g cross join tabItem i indexed by "
      "ixItemIdType where i.I_ID = g.ERR_I_ID";

void BM_WrongCountFloor(benchmark::State& state, LogShape log, ReviewRange range, RawWay way)
{
    guarded(state, [&] {
        TDataModuleMain& store = *bankOf(log).db;
        RawStatement count(bankOf(log).handle(),
                           (way == RawWay::DayIndex ? kCountByDaySql : kCountWholeLogSql).c_str());
        const QByteArray day = rangeStart(log, range).toUtf8();
        qint64 total = 0;
        for (auto _ : state) {
            qint64 byType[5] = {};
            count.bind(1, day);
            bindEntryTypes(count);
            while (count.step()) {
                const int type = count.integer(1);
                if (type >= 1 && type <= 5 && givesEntriesRaw(store, count, 1, 2)) {
                    byType[type - 1] += count.integer(0);
                }
            }
            count.reset();
            total = byType[0] + byType[1] + byType[2] + byType[3] + byType[4];
            benchmark::DoNotOptimize(total);
        }
        setPerIteration(state, "counted", static_cast<double>(total));
    });
}

// The earlier way of counting: each log row's question type looked up row by
// row over the day index (nothing checked for entries).
const char* const kCountPerRowSql = "select I_TYPE, count(*) from tabItem indexed by ixItemIdType, tabErrItemHisLog "
                                    "where I_ID = ERR_I_ID and ERR_DATE >= ?1 group by I_TYPE";

void BM_WrongCountPerRow(benchmark::State& state, LogShape log, ReviewRange range)
{
    guarded(state, [&] {
        RawStatement count(bankOf(log).handle(), kCountPerRowSql);
        const QByteArray day = rangeStart(log, range).toUtf8();
        for (auto _ : state) {
            count.bind(1, day);
            while (count.step()) {
                benchmark::DoNotOptimize(count.integer(1));
            }
            count.reset();
        }
    });
}

// ---------------------------------------------------------- review memory

// Peak memory of a review, measured in a process of its own (this program
// started again with --review-memory), so that nothing the benchmarks hold
// counts: the process's peak, and what the load added to the process as it
// stood before it (its data module made and the log counted, as the set-up
// page leaves it).
constexpr const char* kReviewMemoryOption = "--review-memory";

double residentMiB()
{
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) {
            resident = 0;
        }
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The child, given the program folder, the first day and the last question
// kept (0: the whole log, as GetCTItemList without a range loads it): prints
// "entries peak_MiB added_MiB".
int runReviewMemory(const char* programDir, const char* day, const char* last)
{
    ApplicationDir = QString::fromLocal8Bit(programDir);
    auto db = std::make_unique<TDataModuleMain>();
    DataModuleMain = db.get();
    const QString first = QString::fromLatin1(day);
    qint32 zong = 0, dan = 0, duo = 0, pan = 0, fen = 0;
    db->GetCTItemCnt(zong, dan, duo, pan, fen, first);
    const double before = residentMiB();
    const int keep = std::atoi(last);
    if (keep > 0) {
        db->GetCTItemList(first, 1, keep);
    } else {
        db->GetCTItemList(first);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double peak = static_cast<double>(usage.ru_maxrss) / 1024.0;
    std::printf("%d %.1f %.1f\n", ItemList.Count(), peak, peak - before);
    ItemList.Clear();
    DataModuleMain = nullptr;
    return 0;
}

void reportReviewMemory(const char* self, const char* what, const QString& programDir, const QString& day, int last,
                        const char* goal)
{
    const QByteArray command = QByteArray(self) + ' ' + kReviewMemoryOption + " '" + programDir.toLocal8Bit() + "' "
                               + day.toLatin1() + ' ' + QByteArray::number(last);
    int entries = 0;
    double peak = 0;
    double added = 0;
    FILE* child = popen(command.constData(), "r");
    const bool read = child && std::fscanf(child, "%d %lf %lf", &entries, &peak, &added) == 3;
    if (child) {
        pclose(child);
    }
    if (!read) {
        std::printf("%s: memory could not be measured.\n", what);
        return;
    }
    std::printf("%s (%d entries), a process of its own: peak %.1f MiB, of which the load added %.1f MiB (goal: %s).\n",
                what, entries, peak, added, goal);
}

// ------------------------------------------------------------- write-back

// The end of a practice run over 500 entries of the big chapter, all five
// types among them: a quarter answered wrongly, a quarter right, some essence
// flags switched.
void loadWriteBackEntries()
{
    ItemList.Clear();
    for (int t = 0; t < 5; ++t) {
        DataModuleMain->AddItem(chapterId(kBigChapterIndex), itemTypeCode(t), kTakeAll, 0);
    }
    if (ItemList.Count() < kWriteBackEntries) {
        throw std::runtime_error("the big chapter gives fewer entries than the write-back needs");
    }
    // Keep entries of every type: drop single-choice entries from the middle
    // of their group, which comes first.
    constexpr int kFirstKept = 100;
    ItemList.DeleteRange(kFirstKept, kFirstKept + ItemList.Count() - kWriteBackEntries);
    for (int i = 0; i < ItemList.Count(); ++i) {
        TItem* item = ItemList.Objects(i);
        switch (i % 4) {
        case 0:
            item->UserAnswer = QStringLiteral("B");
            item->UserScore = 0;
            break;
        case 1:
            item->UserAnswer = QStringLiteral("A");
            item->UserScore = item->ItemScore;
            break;
        default: break;
        }
        if (i % 7 == 0) {
            item->ItemFav = !item->ItemFav;
        }
    }
    Clock::SetNow(kWriteBackNow);
}

void endWriteBack()
{
    ItemList.Clear();
    Clock::SetNow(QDateTime());
}

// The least the write-back has to write for the entries in ItemList: the
// flag of each question whose flag the run changed, once (its last entry
// decides), and for each wrongly answered question today's row deleted and
// written again.
struct WriteBackPlan
{
    std::vector<std::pair<QByteArray, int>> flags; // id, flag
    std::vector<QByteArray> wrongQuestions;
};

WriteBackPlan planWriteBack()
{
    WriteBackPlan plan;
    std::vector<QString> order;
    QHash<QString, bool> flags;
    QSet<QString> changed;
    QSet<QString> wrong;
    for (int i = 0; i < ItemList.Count(); ++i) {
        const TItem& item = *ItemList.Objects(i);
        if (!flags.contains(item.ItemID)) {
            order.push_back(item.ItemID);
        }
        flags.insert(item.ItemID, item.ItemFav);
        if (item.ItemFav != item.ItemFavLoaded) {
            changed.insert(item.ItemID);
        }
        if (!item.UserAnswer.isEmpty() && item.UserScore < 1 && !wrong.contains(item.ItemID)) {
            wrong.insert(item.ItemID);
            plan.wrongQuestions.push_back(item.ItemID.toUtf8());
        }
    }
    for (const QString& id : order) {
        if (changed.contains(id)) {
            plan.flags.emplace_back(id.toUtf8(), flags.value(id) ? 1 : 0);
        }
    }
    return plan;
}

// The history row of the run: delete and insert.
double statementCount(const WriteBackPlan& plan)
{
    return static_cast<double>(2 + plan.flags.size() + 2 * plan.wrongQuestions.size());
}

void BM_WriteBack(benchmark::State& state)
{
    guarded(state, [&] {
        loadWriteBackEntries();
        const WriteBackPlan plan = planWriteBack();
        // A pass takes the flags it wrote for loaded ones, and the next would
        // write none: each pass starts from the flags as loaded, so that every
        // pass writes the same changes as the floor.
        std::vector<bool> loaded;
        for (int i = 0; i < ItemList.Count(); ++i) {
            loaded.push_back(ItemList.Objects(i)->ItemFavLoaded);
        }
        for (auto _ : state) {
            state.PauseTiming();
            for (int i = 0; i < ItemList.Count(); ++i) {
                ItemList.Objects(i)->ItemFavLoaded = loaded[static_cast<size_t>(i)];
            }
            state.ResumeTiming();
            DataModuleMain->SavePracticeRun(kRunId, QStringLiteral("125"), QStringLiteral("125"), QStringLiteral("250"),
                                            QStringLiteral("250"), QStringLiteral("00:42:10"),
                                            QStringLiteral("章节练习"), QStringLiteral("会计基础"),
                                            QStringLiteral("第三章"), 180, TDataModuleMain::RunRow::Replace);
        }
        setRate(state, "entries/s", kWriteBackEntries);
        setPerIteration(state, "statements", statementCount(plan));
    });
    endWriteBack();
}

// The same statements, each prepared once and run with bound values. With
// inOneTransaction the whole pass is one commit (the floor); without it every
// statement commits by itself, which shows what the engine's per-statement
// commit costs apart from the store's own work.
void runWriteBackRaw(sqlite3* db, const WriteBackPlan& plan, const QByteArray& day, bool inOneTransaction)
{
    if (inOneTransaction) {
        sqlite3_exec(db, "begin immediate", nullptr, nullptr, nullptr);
    }
    try {
        RawStatement removeRun(db, "delete from tabTestHis where TEST_ID = ?1");
        removeRun.bind(1, kRunId.toUtf8());
        removeRun.execute();
        RawStatement insertRun(db, "insert into tabTestHis(TEST_ID, TEST_TRUE, TEST_FALSE, TEST_HAVDO, TEST_NOTDO, "
                                   "TEST_TIME, TEST_TYPE, TEST_SCORE, TEST_KeCheng, TEST_ZhangJie) "
                                   "values(?1, '125', '125', '250', '250', '00:42:10', ?2, 180, ?3, ?4)");
        insertRun.bind(1, kRunId.toUtf8());
        insertRun.bind(2, QStringLiteral("章节练习").toUtf8());
        insertRun.bind(3, QStringLiteral("会计基础").toUtf8());
        insertRun.bind(4, QStringLiteral("第三章").toUtf8());
        insertRun.execute();
        RawStatement update(db, "update tabItem set I_FAV = ?1 where I_ID = ?2");
        for (const auto& [id, flag] : plan.flags) {
            update.bind(1, flag);
            update.bind(2, id);
            update.execute();
        }
        RawStatement remove(db, "delete from tabErrItemHisLog where ERR_DATE = ?1 and ERR_I_ID = ?2");
        for (const QByteArray& id : plan.wrongQuestions) {
            remove.bind(1, day);
            remove.bind(2, id);
            remove.execute();
        }
        RawStatement insert(db, "insert into tabErrItemHisLog(ERR_DATE, ERR_I_ID) values(?1, ?2)");
        for (const QByteArray& id : plan.wrongQuestions) {
            insert.bind(1, day);
            insert.bind(2, id);
            insert.execute();
        }
    } catch (...) {
        if (inOneTransaction) {
            sqlite3_exec(db, "rollback", nullptr, nullptr, nullptr);
        }
        throw;
    }
    if (inOneTransaction && sqlite3_exec(db, "commit", nullptr, nullptr, nullptr) != SQLITE_OK) {
        throw std::runtime_error(std::string("commit failed: ") + sqlite3_errmsg(db));
    }
}

void BM_WriteBackFloor(benchmark::State& state, bool inOneTransaction)
{
    guarded(state, [&] {
        loadWriteBackEntries();
        const WriteBackPlan plan = planWriteBack();
        const QByteArray day = Clock::Today().toString(ErrDateFormat).toUtf8();
        for (auto _ : state) {
            runWriteBackRaw(g_fixture->handle(), plan, day, inOneTransaction);
        }
        setRate(state, "entries/s", kWriteBackEntries);
        setPerIteration(state, "statements", statementCount(plan));
    });
    endWriteBack();
}

// ---------------------------------------------------------- summary table

// Prints the usual table, then one line per figure and floor, side by side.
class SideBySideReporter : public benchmark::ConsoleReporter
{
public:
    struct Floor
    {
        std::string name; // the floor benchmark
        std::string what;
        // Also show the floor plus the time DcStr (as measured in this run)
        // needs for the stored text the floor read: what is left above that
        // is the store's own work beyond decoding.
        bool plusDecode = false;
        // An earlier way of getting the same result, shown beside the
        // figure but no floor.
        bool earlier = false;
    };
    struct Comparison
    {
        std::string figure;
        std::vector<Floor> floors;
        bool throughput = false; // compare bytes per second rather than time
        // The floors are ways of doing the same work, each the least for
        // some shape of the data: the figure is also shown beside the least
        // of them.
        bool leastOfFloors = false;
    };

    explicit SideBySideReporter(std::vector<Comparison> comparisons, std::string decodeFigure)
        : benchmark::ConsoleReporter(OO_Tabular)
        , m_comparisons(std::move(comparisons))
        , m_decodeFigure(std::move(decodeFigure))
    {
    }

    void ReportRuns(const std::vector<Run>& reports) override
    {
        // Of a figure run several times, the fastest run counts: what the
        // other runs took longer came from the busy machine.
        for (const Run& run : reports) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                const auto known = m_runs.find(run.run_name.function_name);
                if (known == m_runs.end() || run.GetAdjustedRealTime() < known->second.GetAdjustedRealTime()) {
                    m_runs[run.run_name.function_name] = run;
                }
            }
        }
        ConsoleReporter::ReportRuns(reports);
    }

    void Finalize() override
    {
        std::ostream& out = GetOutputStream();
        out << "\nEach figure beside its floor, measured in this run (ratio: times the floor's cost; of a figure "
               "run several times, its fastest run):\n";
        line(out, "figure", "value", "floor", "value", "ratio");
        for (const Comparison& c : m_comparisons) {
            const Run* figure = find(c.figure);
            if (!figure) {
                continue; // not run (a filter left it out, or it failed)
            }
            const Run* least = nullptr;
            for (const Floor& f : c.floors) {
                const Run* floor = find(f.name);
                if (!floor) {
                    line(out, c.figure, "-", f.what, "-", "-");
                    continue;
                }
                const double a = value(*figure, c.throughput);
                const double b = value(*floor, c.throughput);
                line(out, c.figure, format(a, c.throughput), f.what, format(b, c.throughput),
                     ratio(c.throughput ? b / a : a / b));
                const Run* decode = find(m_decodeFigure);
                const auto stored = floor->counters.find("stored_MB");
                if (f.plusDecode && decode && stored != floor->counters.end()) {
                    const double withDecode = b + stored->second.value * 1e6 / value(*decode, true);
                    line(out, c.figure, format(a, false), "  + its stored text through DcStr",
                         format(withDecode, false), ratio(a / withDecode));
                }
                if (!f.earlier && (!least || value(*floor, false) < value(*least, false))) {
                    least = floor;
                }
            }
            if (c.leastOfFloors && least) {
                const double a = value(*figure, false);
                const double b = value(*least, false);
                line(out, c.figure, format(a, false), "  the least of these floors", format(b, false), ratio(a / b));
            }
        }
        out.flush();
    }

private:
    const Run* find(const std::string& name) const
    {
        const auto it = m_runs.find(name);
        return it == m_runs.end() ? nullptr : &it->second;
    }

    // Bytes per second, or seconds per iteration.
    static double value(const Run& run, bool throughput)
    {
        if (throughput) {
            const auto it = run.counters.find("bytes_per_second");
            return it == run.counters.end() ? 0.0 : it->second.value;
        }
        return run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }

    static std::string format(double v, bool throughput)
    {
        char text[32];
        if (throughput) {
            std::snprintf(text, sizeof text, "%.1f MiB/s", v / (1024.0 * 1024.0));
        } else if (v >= 1.0) {
            std::snprintf(text, sizeof text, "%.2f s", v);
        } else {
            std::snprintf(text, sizeof text, "%.2f ms", v * 1e3);
        }
        return text;
    }

    static std::string ratio(double r)
    {
        char text[32];
        std::snprintf(text, sizeof text, r < 1.0 ? "%.2fx" : "%.1fx", r);
        return text;
    }

    static void line(std::ostream& out, const std::string& figure, const std::string& a, const std::string& floor,
                     const std::string& b, const std::string& r)
    {
        char text[256];
        std::snprintf(text, sizeof text, "%-26s %12s   %-42s %12s %8s\n", figure.c_str(), a.c_str(), floor.c_str(),
                      b.c_str(), r.c_str());
        out << text;
    }

    std::vector<Comparison> m_comparisons;
    std::string m_decodeFigure;
    std::map<std::string, Run> m_runs;
};

// The review figures: on the short log "最近一周" and "所有错题" loaded and
// "所有错题" counted; on the two long logs every range loaded and counted.
struct ReviewFigure
{
    LogShape log;
    ReviewRange range;
    bool count;

    std::string name() const { return std::string(count ? "WrongCount" : "Review") + range.name + "/" + log.name; }
};

std::vector<ReviewFigure> reviewFigures()
{
    std::vector<ReviewFigure> figures = {{kShortLog, kWeek, false}, {kShortLog, kAll, false}, {kShortLog, kAll, true}};
    for (const LogShape& log : {kLongLog, kLongerLog}) {
        for (const ReviewRange& range : {kToday, kWeek, kMonth, kAll}) {
            figures.push_back({log, range, false});
            figures.push_back({log, range, true});
        }
    }
    return figures;
}

void registerBenchmarks()
{
    using benchmark::RegisterBenchmark;
    RegisterBenchmark("DcStr/store", BM_DcStr)->MinTime(0.5);
    RegisterBenchmark("DcStr/floor_hex_parse", BM_DcStrFloorHex)->MinTime(0.5);
    RegisterBenchmark("DcStr/floor_chained_parts", BM_DcStrFloorChainedParts)->MinTime(0.5);
    RegisterBenchmark("DcStr/floor_qt_base64_gbk", BM_DcStrFloorQtBase64Gbk)->MinTime(0.5);

    RegisterBenchmark("ChapterLoad/store", BM_ChapterLoad)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
    RegisterBenchmark("ChapterLoad/floor_sqlite", BM_ChapterLoadFloor)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(1.0);

    RegisterBenchmark("RandomLoad/store", BM_RandomLoad)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
    RegisterBenchmark("RandomLoad/floor_sqlite", BM_RandomLoadFloor)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(1.0);
    RegisterBenchmark("RandomLoad/floor_ids_first", BM_RandomLoadFloorIdsFirst)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(1.0);

    RegisterBenchmark("ReviewLoad/store", BM_ReviewLoad)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
    RegisterBenchmark("ReviewLoad/floor_sqlite", BM_ReviewLoadFloor)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(3);
    RegisterBenchmark("ReviewLoad/floor_each_question_once", BM_ReviewLoadFloorOnce)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(3);

    // Each review figure in milliseconds of real time, at least half a second
    // long, three times over: several of them take a few milliseconds, which
    // a busy machine easily stretches.
    const auto review = [](const std::string& name, auto... arguments) {
        RegisterBenchmark(name.c_str(), arguments...)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->MinTime(0.5)
            ->Repetitions(3);
    };
    for (const ReviewFigure& f : reviewFigures()) {
        const std::string figure = f.name();
        if (f.count) {
            review(figure + "/store", BM_WrongCount, f.log, f.range);
            review(figure + "/floor_day_index", BM_WrongCountFloor, f.log, f.range, RawWay::DayIndex);
            review(figure + "/floor_whole_log", BM_WrongCountFloor, f.log, f.range, RawWay::LogOrder);
            if (f.range.daysBack == kAll.daysBack) {
                review(figure + "/earlier_per_row", BM_WrongCountPerRow, f.log, f.range);
            }
        } else {
            review(figure + "/store", BM_ReviewRange, f.log, f.range);
            review(figure + "/floor_day_index", BM_ReviewRangeFloor, f.log, f.range, RawWay::DayIndex);
            review(figure + "/floor_log_order", BM_ReviewRangeFloor, f.log, f.range, RawWay::LogOrder);
        }
    }

    RegisterBenchmark("WriteBack/store", BM_WriteBack)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
    RegisterBenchmark("WriteBack/floor_one_transaction", BM_WriteBackFloor, true)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(1.0);
    RegisterBenchmark("WriteBack/floor_autocommit", BM_WriteBackFloor, false)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(1.0);
}

std::vector<SideBySideReporter::Comparison> comparisons()
{
    std::vector<SideBySideReporter::Comparison> list = {
        {"DcStr/store",
         {{"DcStr/floor_hex_parse", "hex pairs to bytes (fastest floor)"},
          {"DcStr/floor_chained_parts", "same work chained from plain parts"},
          {"DcStr/floor_qt_base64_gbk", "Qt Base64 + GBK decode alone"}},
         true},
        {"ChapterLoad/store", {{"ChapterLoad/floor_sqlite", "same rows raw (sqlite3)", true}}},
        {"RandomLoad/store",
         {{"RandomLoad/floor_sqlite", "same rows raw (sqlite3)", true},
          {"RandomLoad/floor_ids_first", "ids drawn first, then rows", true}}},
        {"ReviewLoad/store",
         {{"ReviewLoad/floor_each_question_once", "log order + each question once, raw", true},
          {"ReviewLoad/floor_sqlite", "every joined log row raw (sqlite3)", true}}},
    };
    for (const ReviewFigure& f : reviewFigures()) {
        const std::string figure = f.name();
        SideBySideReporter::Comparison c{figure + "/store", {}, false, true};
        if (f.count) {
            c.floors = {{figure + "/floor_day_index", "per question over the day index, raw"},
                        {figure + "/floor_whole_log", "per question over the whole log, raw"}};
            if (f.range.daysBack == kAll.daysBack) {
                c.floors.push_back({figure + "/earlier_per_row", "each row's type looked up, raw", false, true});
            }
        } else {
            c.floors = {{figure + "/floor_day_index", "first 2000 by the day index, raw", true},
                        {figure + "/floor_log_order", "first 2000 in log order, raw", true}};
        }
        list.push_back(c);
    }
    list.push_back({"WriteBack/store",
                    {{"WriteBack/floor_one_transaction", "same statements, one transaction"},
                     {"WriteBack/floor_autocommit", "same statements, each committed"}}});
    return list;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && std::strcmp(argv[1], kReviewMemoryOption) == 0) {
        return runReviewMemory(argv[2], argv[3], argv[4]);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    try {
        Fixture fixture;
        g_fixture = &fixture;
        std::printf("Generated banks: %d questions in one course (%s), each with a wrong-answer log of its own:",
                    kQuestionCount,
                    fixture.generateSeconds < 0
                        ? "copied from the cache"
                        : qPrintable(QStringLiteral("generated in %1 s").arg(fixture.generateSeconds, 0, 'f', 1)));
        for (size_t i = 0; i < std::size(kLogs); ++i) {
            const double seconds = fixture.banks[i].writeSeconds;
            std::printf("%s %d rows over %d days (%s)", i == 0 ? "" : ";", kLogs[i].rows, kLogs[i].days,
                        seconds < 0 ? "from the cache"
                                    : qPrintable(QStringLiteral("written in %1 s").arg(seconds, 0, 'f', 1)));
        }
        std::printf(". DcStr sample: %zu stored values, %.1f MB.\n", fixture.storedSample.size(),
                    fixture.storedSampleBytes / 1e6);
        std::fflush(stdout);
        registerBenchmarks();
        SideBySideReporter reporter(comparisons(), "DcStr/store");
        benchmark::RunSpecifiedBenchmarks(&reporter);
        std::printf("\nPeak memory of the reviews:\n");
        reportReviewMemory(argv[0], "Whole log of 100,000 rows, no range", fixture.main().dir.path(), kFirstReviewDay,
                           0, "peak at most 120 MB");
        for (size_t i = 0; i < std::size(kLogs); ++i) {
            const std::string what = std::string("\"所有错题\", 2000 questions of the ") + kLogs[i].name + " log";
            reportReviewMemory(argv[0], what.c_str(), fixture.banks[i].dir.path(), rangeStart(kLogs[i], kAll),
                               kReviewKeeps, "at most 60 MB added");
        }
        g_fixture = nullptr;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_store: %s\n", e.what());
        g_fixture = nullptr;
        return 1;
    }
    benchmark::Shutdown();
    return 0;
}
