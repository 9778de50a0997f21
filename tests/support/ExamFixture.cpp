#include "tests/support/ExamFixture.h"

#include "platform/Clock.h"
#include "store/Codes.h"
#include "store/DataModule.h"
#include "store/Globals.h"

#include <QDir>
#include <QImage>

#include <array>

const QDateTime ExamNow(QDate(2024, 5, 20), QTime(9, 0, 0));

namespace {

void WriteImage(const QString& path, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 200));
    image.save(path);
}

QuestionRow Choice(const QString& id, const QString& chapter, const QString& type, const QString& answer, int score = 1)
{
    return MakeQuestion(id, chapter, type, score, answer);
}

} // namespace

BankSource ExamFixture::Source()
{
    BankSource s;
    s.courses = {{"C1", "会计基础", ""}, {"C2", "财经法规与会计职业道德", ""}, {"C3", "珠算", ""}};
    s.chapters = {{"P1", "模拟试卷一", "C1", "2"}, {"P2", "模拟试卷二", "C2", "2"}, {"P3", "小试卷", "C3", "2"}};
    s.questions = {
        Choice("1001", "P1", "1", "A"),           Choice("1002", "P1", "1", "C"),
        Choice("2001", "P1", "2", "AB"),          Choice("2002", "P1", "2", "ACEF"),
        Choice("3001", "P1", "3", "A"),           Choice("4001", "P1", "4", "见各小题", 6),
        Choice("4002", "P1", "4", "见各小题", 4), Choice("5001", "P1", "5", ""),
    };
    s.questions[3].options = {"甲", "乙", "丙", "丁", "戊", "己"};
    s.questions[4].options = {"对", "错", "", "", "", ""};
    s.questions[5].options = {"借:库存现金=500;贷:银行存款=500", "1200", "-", "300", "", ""};
    s.questions[6].options = {"-", "800", "借:银行存款=800;贷:短期借款=800", "", "", ""};
    for (int no : {2, 3}) {
        SubQuestionRow sub;
        sub.questionId = "5001";
        sub.no = no;
        sub.subject = QStringLiteral("案例小题 %1").arg(no);
        sub.options = {"子甲", "子乙", "子丙", "子丁", "", ""};
        sub.answer = no == 2 ? "B" : "AC";
        sub.desc = QStringLiteral("小题解析 %1").arg(no);
        sub.type = no == 2 ? "1" : "2";
        sub.score = 2;
        s.subQuestions.push_back(sub);
    }
    // A small paper of another course: 5 single, 5 multiple, 5 true/false, one case question.
    for (int i = 1; i <= 5; ++i) {
        for (const char* type : {"1", "2", "3"}) {
            s.questions.push_back(
                Choice(QStringLiteral("9%1%2").arg(QString::fromLatin1(type)).arg(i, 2, 10, QLatin1Char('0')), "P2",
                       QString::fromLatin1(type), "A"));
        }
    }
    s.questions.push_back(Choice("9501", "P2", "5", ""));
    SubQuestionRow sub;
    sub.questionId = "9501";
    sub.no = 1;
    sub.subject = "案例";
    sub.options = {"甲", "乙", "", "", "", ""};
    sub.answer = "A";
    sub.type = "1";
    sub.score = 2;
    s.subQuestions.push_back(sub);
    // A course of 3 single and 4 multiple choice questions.
    for (int i = 1; i <= 3; ++i) s.questions.push_back(Choice(QStringLiteral("81%1").arg(i), "P3", "1", "A"));
    for (int i = 1; i <= 4; ++i) s.questions.push_back(Choice(QStringLiteral("82%1").arg(i), "P3", "2", "A"));

    s.accounts = {
        {"1", "资产", "1001", "库存现金"}, {"1", "资产", "1002", "银行存款"}, {"2", "负债", "2001", "短期借款"}};
    return s;
}

ExamFixture::ExamFixture()
{
    boxes.emplace();
    Clock::SetNow(ExamNow);
    bank = std::make_unique<FixtureBank>(Source());
    const QDir dir(bank->dir());
    dir.mkpath("image");
    const struct
    {
        const char* name;
        int width;
        int height;
    } pictures[] = {{"2-1.jpg", 1018, 659}, {"2-2.jpg", 1018, 659}, {"2-3.jpg", 1016, 663}, {"2-4.jpg", 1018, 662},
                    {"2-5.jpg", 600, 62},   {"2-6.jpg", 355, 62},   {"2-7.jpg", 196, 147},  {"2-8.jpg", 196, 39},
                    {"r_1.bmp", 101, 46},   {"r_2_2.bmp", 102, 46}, {"r_3_2.bmp", 103, 46}, {"r_4.bmp", 104, 46}};
    for (const auto& p : pictures) {
        WriteImage(dir.filePath(QStringLiteral("image/") + QString::fromLatin1(p.name)), p.width, p.height);
    }
    w = std::make_unique<TfrmKaoShi>();
}

ExamFixture::~ExamFixture()
{
    w.reset();
    bank.reset();
    boxes.reset();
    Clock::SetNow(QDateTime());
}

namespace {

// What every start command writes before and after its loader.
void StartExam(TfrmKaoShi& w, const QString& courseId, const QString& courseName, const QString& paperId,
               const QString& paperName, std::array<int, 4> counts, void (TfrmKaoShi::*loader)())
{
    w.KeChengID = courseId;
    w.KeChengName = courseName;
    w.ZhangJieID = paperId;
    w.ZhangJieName = paperName;
    w.LXMode = LXModeFirst;
    w.DanXunCnt = counts[0];
    w.DuoXuanCnt = counts[1];
    w.PanDuanCnt = counts[2];
    w.FenXiCnt = counts[3];
    w.FontSizeOra = 12;
    w.FontSizeCur = 12;
    w.SetFontSize(12);
    (w.*loader)();
    w.InitKeMuList();
    w.StartTime = Clock::Now();
    w.StartTimer();
    w.Test_ID = Clock::Now().toString(TestIDFormat);
    w.RowStored = false;
    w.ResultStored = true;
}

} // namespace

void ExamFixture::startPaper(const QString& paperId, const QString& courseName, int danXuan, int duoXuan, int panDuan,
                             int fenXi)
{
    StartExam(*w, QStringLiteral("C1"), courseName, paperId, QStringLiteral("模拟试卷一"),
              {danXuan, duoXuan, panDuan, fenXi}, &TfrmKaoShi::InitItemList);
}

void ExamFixture::startRandom(const QString& courseId, const QString& courseName, int danXuan, int duoXuan, int panDuan,
                              int fenXi)
{
    StartExam(*w, courseId, courseName, QString(), QStringLiteral("随机考试"), {danXuan, duoXuan, panDuan, fenXi},
              &TfrmKaoShi::InitSJItemList);
}

void ExamFixture::enterExam()
{
    w->show();
    w->Timer2Timer();
    click("Label9");
    click("Label10");
    click("Label12");
}

void ExamFixture::click(const QString& name) const
{
    Controls::click(w.get(), name);
}

void ExamFixture::show(int index)
{
    w->Item_Index = index;
    w->ShowItem();
}

QString ExamFixture::frontLayer() const
{
    // The window's children are stacked in list order, the last in front.
    const QStringList layers = {"PanelPic1", "PanelPic2", "PanelPic3", "PanelPic4", "Panel5"};
    QString front;
    for (const QObject* c : w->children()) {
        if (layers.contains(c->objectName())) {
            front = c->objectName();
        }
    }
    return front;
}
