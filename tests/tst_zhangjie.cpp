#include "platform/Clock.h"
#include "platform/ui/MessageBox.h"
#include "practice/rules/RunRules.h"
#include "practice/TfrmZhangJie.h"
#include "store/Codes.h"
#include "store/DataModule.h"
#include "store/Globals.h"
#include "tests/support/Controls.h"
#include "tests/support/FixtureBank.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <memory>
#include <optional>

using Result = MessageBox::Result;

// The chapter-practice window, driven as the main window and the user drive
// it: run fields written, loader called, controls clicked by name, message
// boxes answered by script and the clock set.
class TestZhangJie : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void windowFrame();
    void whatTheMainWindowSets();
    void freshPracticeShowsEveryType();
    void loadCountsPerType_data();
    void loadCountsPerType();
    void optionClicks_data();
    void optionClicks();
    void showingAnEntryNeverAnswersIt();
    void sixOptionsAreAllReachable();
    void navigation_data();
    void navigation();
    void questionList();
    void markAndEssenceToggles();
    void answerPanelAndLayout();
    void answerPanelGrowsWithALongAnswer();
    void answerPanelAtTheStartOfARun_data();
    void answerPanelAtTheStartOfARun();
    void autoAdvance_data();
    void autoAdvance();
    void timeLabels();
    void endingTheRun_data();
    void endingTheRun();
    void exitEndsTheModalShowing();
    void aDatabaseErrorAtTheExitKeepsTheWindowOpen();
    void aFailingLastWriteStoresNothingOfTheRun();
    void aRefusedExitCanBeTriedAgainOrLeft_data();
    void aRefusedExitCanBeTriedAgainOrLeft();
    void aNewRunMeetsThePlainRefusalAgain();
    void aReviewOfAStoredRunMeetsThePlainRefusal_data();
    void aReviewOfAStoredRunMeetsThePlainRefusal();
    void aRunWhoseSecondIsTakenKeepsItsOwnRow();
    void reviewRange_data();
    void reviewRange();
    void wrongReviewRange_data();
    void wrongReviewRange();
    void reviewEntriesCarryTheirOwnNames();
    void bankTextIsShownAsItStands();
    void endingAReview_data();
    void endingAReview();
    void reviewingAFinishedRunReplacesItsRow_data();
    void reviewingAFinishedRunReplacesItsRow();
    void questionPictures_data();
    void questionPictures();
    void runModePicture_data();
    void runModePicture();

private:
    template <class T>
    T* child(const char* name) const
    {
        return Controls::child<T>(m_w.get(), name);
    }
    QString text(const char* labelName) const { return Controls::text(m_w.get(), labelName); }
    void click(const char* name) const { Controls::click(m_w.get(), name); }
    QTimer* timer() const { return child<QTimer>("TimerDaTi"); }
    QStringList visibleOptions() const;

    // As the main window's start command: fields, loader, start time, tick.
    bool startPractice(const QString& chapterId = QStringLiteral("Z1"));
    bool startReview(const QString& mode, int start, int select, const QString& ctStart = {});
    // Answers the exit's question with Yes and reads back the stored history.
    void exitWithYes();
    // Ends the run by way of the exit button ("button"), the close box
    // ("close") or Escape (any other way).
    void endBy(const QString& way) const;
    // From the first entry of a fresh practice: 1001 right, 1002 wrong.
    void answerTheFirstTwo();

    std::unique_ptr<FixtureBank> m_bank;
    std::unique_ptr<TfrmZhangJie> m_w;
    std::optional<MessageBoxScript> m_boxes;
};

namespace {

const QDateTime Now(QDate(2024, 3, 10), QTime(8, 30, 0));
const QString Today = QStringLiteral("20240310");
const QString AppName = QStringLiteral("题库训练");
// What the bank's words are followed by: in the error of a first refusal, and
// in the question that offers leaving without saving.
const QString FurtherTryHint = QStringLiteral("\n再试一次仍不能保存时，可以选择不保存成绩而退出。");
const QString LeaveQuestion = QStringLiteral("\n\n成绩未能保存，仍要退出吗？");
const QString ReadOnlyCause = QStringLiteral("题库为只读，无法写入，请取消题库文件的只读属性后再试。");
const QString LockedCause = QStringLiteral("题库正被其他程序使用，请稍后再试。");

QuestionRow choice(const QString& id, const QString& chapter, const QString& type, const QString& answer,
                   std::array<QString, 6> options = {"选项甲", "选项乙", "选项丙", "选项丁", "", ""})
{
    QuestionRow q = MakeQuestion(id, chapter, type, 1, answer);
    q.options = options;
    return q;
}

SubQuestionRow subQuestion(const QString& questionId, int no, const QString& answer)
{
    SubQuestionRow s;
    s.questionId = questionId;
    s.no = no;
    s.subject = QStringLiteral("小题 %1").arg(no);
    s.options = {"甲", "乙", "丙", "丁", "", ""};
    s.answer = answer;
    s.desc = QStringLiteral("小题解析 %1").arg(no);
    s.type = "2";
    s.score = 2;
    return s;
}

// Chapter Z1 holds every type: in loading order 1001 1002 (single), 2001
// 2002 (multiple, 2002 with six options), 3001 (true/false), 4001 with two
// sub-parts and 5001 with two sub-questions: nine entries. Z3 holds picture
// questions; ten essence questions lie in Z2 (course C2) and Z4 (C1).
BankSource fixtureSource()
{
    BankSource s;
    s.courses = {{"C1", "会计基础", ""}, {"C2", "财经法规与会计职业道德", ""}};
    s.chapters = {{"Z1", "第一章 总论", "C1", "1"},
                  {"Z2", "第二章 支付结算", "C2", "1"},
                  {"Z3", "第三章 图表", "C1", "1"},
                  {"Z4", "第四章 会计账簿", "C1", "1"}};
    s.questions = {
        choice("1001", "Z1", "1", "A"),
        choice("1002", "Z1", "1", "C"),
        choice("2001", "Z1", "2", "AB"),
        choice("2002", "Z1", "2", "ACEF",
               {"企业应当以实际发生的交易或者事项为依据进行会计确认、计量和报告，如实反映符合确认和计量要求的各项会计要"
                "素及其他相关信息",
                "会计信息应当与财务会计报告使用者的经济决策需要相关", "会计信息应当清晰明了，便于理解和使用",
                "会计信息应当相互可比", "企业应当按照交易或者事项的经济实质进行会计确认、计量和报告",
                "企业对交易或者事项进行会计确认、计量和报告应当保持应有的谨慎"}),
        choice("3001", "Z1", "3", "B", {"对", "错", "-", "   ", "", ""}),
        choice("4001", "Z1", "4", "见各小题答案", {"借：库存现金 500;贷：银行存款 500", "500", "-", "", "", ""}),
        choice("5001", "Z1", "5", ""),
        choice("7001", "Z3", "1", "A"),
        choice("7002", "Z3", "1", "A"),
        choice("7003", "Z3", "1", "A"),
    };
    s.questions[5].score = 4;
    s.questions[7].pic = "pic_ok.png";
    s.questions[8].pic = "pic_broken.png";
    s.questions[9].pic = "pic_missing.png";
    for (int i = 1; i <= 10; ++i) {
        QuestionRow q = choice(QStringLiteral("60%1").arg(i, 2, 10, QLatin1Char('0')), i <= 8 ? "Z2" : "Z4", "1", "A");
        q.fav = true;
        s.questions.push_back(q);
    }
    s.subQuestions = {subQuestion("5001", 1, "B"), subQuestion("5001", 2, "CD")};
    s.wrongLog = {{"20240301", "1001"}, {"20240305", "1002"}, {"20240306", "6001"}, {"20240307", "1002"}};
    return s;
}

void writeImage(const QString& path, int width, int height, const char* format)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 200));
    QVERIFY(image.save(path, format));
}

QStringList itemIds()
{
    QStringList ids;
    for (int i = 0; i < ItemList.Count(); ++i) {
        ids << ItemList.Strings(i);
    }
    return ids;
}

TItem& itemAt(int index)
{
    return *ItemList.Objects(index);
}

} // namespace

void TestZhangJie::initTestCase()
{
    QGuiApplication::setApplicationDisplayName(AppName);
}

void TestZhangJie::init()
{
    m_boxes.emplace();
    Clock::SetNow(Now);
    m_bank = std::make_unique<FixtureBank>(fixtureSource());
    const QDir dir(m_bank->dir());
    dir.mkpath("image");
    writeImage(dir.filePath("Data/pic_ok.png"), 320, 200, "PNG");
    QFile broken(dir.filePath("Data/pic_broken.png"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("this is not a picture at all, only some bytes");
    broken.close();
    // Run-mode pictures of different widths, to tell which one was loaded.
    writeImage(dir.filePath("image/r_1.bmp"), 101, 40, "BMP");
    writeImage(dir.filePath("image/r_2_1.bmp"), 102, 40, "BMP");
    writeImage(dir.filePath("image/r_3_1.bmp"), 103, 40, "BMP");
    writeImage(dir.filePath("image/r_4.bmp"), 104, 40, "BMP");

    m_w = std::make_unique<TfrmZhangJie>();
}

void TestZhangJie::cleanup()
{
    m_w.reset();
    m_bank.reset();
    m_boxes.reset();
    Clock::SetNow(QDateTime());
}

bool TestZhangJie::startPractice(const QString& chapterId)
{
    m_w->KeChengID = "C1";
    m_w->KeChengName = "会计基础";
    m_w->ZhangJieID = chapterId;
    m_w->ZhangJieName = "第一章 总论";
    m_w->LXMode = LXModeFirst;
    m_w->DanXunCnt = 5;
    m_w->DuoXuanCnt = 5;
    m_w->PanDuanCnt = 5;
    m_w->FenXiCnt = 5;
    if (!m_w->InitItemList()) {
        return false;
    }
    m_w->StartTime = Clock::Now();
    m_w->QieHuan = false;
    m_w->SetQieHuanLeftCaption("----");
    m_w->StartTimer();
    m_w->Test_ID = Clock::Now().toString(TestIDFormat);
    // A new run has stored nothing and been refused nothing.
    m_w->RowStored = false;
    m_w->ResultStored = true;
    m_w->show();
    return true;
}

bool TestZhangJie::startReview(const QString& mode, int start, int select, const QString& ctStart)
{
    // A review writes no course or chapter: these are the last chapter choice.
    m_w->KeChengName = "上次选择的课程";
    m_w->ZhangJieName = "上次选择的章节";
    m_w->LXMode = mode;
    m_w->CT_Start = ctStart;
    m_w->JHCT_Start = start;
    m_w->JHCT_Select = select;
    if (!m_w->InitItemList()) {
        return false;
    }
    m_w->StartTime = Clock::Now();
    m_w->Test_ID = Clock::Now().toString(TestIDFormat);
    m_w->show();
    return true;
}

void TestZhangJie::exitWithYes()
{
    m_boxes->answer(Result::Yes);
    click("SpeedButton8");
    QVERIFY(m_w->isHidden());
    m_bank->db().GetXueXiLog();
}

void TestZhangJie::endBy(const QString& way) const
{
    if (way == "button") {
        click("SpeedButton8");
    } else if (way == "close") {
        m_w->close();
    } else {
        QTest::keyClick(m_w.get(), Qt::Key_Escape);
    }
}

void TestZhangJie::answerTheFirstTwo()
{
    m_w->Item_Index = 0;
    m_w->ShowItem();
    click("cbA");
    click("sbNext");
    click("cbA");
}

QStringList TestZhangJie::visibleOptions() const
{
    QStringList letters;
    for (const char* name : {"cbA", "cbB", "cbC", "cbD", "cbE", "cbF"}) {
        if (child<QCheckBox>(name)->isVisible()) {
            letters << QString(QLatin1Char(name[2]));
        }
    }
    return letters;
}

void TestZhangJie::windowFrame()
{
    QCOMPARE(m_w->windowTitle(), QStringLiteral("章节练习"));
    QCOMPARE(m_w->size(), QSize(964, 682));
    QCOMPARE(m_w->font().family(), QStringLiteral("Noto Serif CJK SC"));
    QCOMPARE(m_w->font().pixelSize(), 14);
    QCOMPARE(child<QToolButton>("SpeedButton8")->font().family(), QStringLiteral("Noto Sans CJK SC"));
    QCOMPARE(child<QToolButton>("SpeedButton8")->text(), QStringLiteral("退出练习"));
    QCOMPARE(child<QTimer>("TimerDaTi")->interval(), 1000);
    QVERIFY(!timer()->isActive());

    m_w->show();
    QCOMPARE(child<QWidget>("Panel4")->geometry(), QRect(779, 0, 185, 682));
    QCOMPARE(child<QWidget>("Panel2")->geometry(), QRect(0, 0, 779, 65));
    QVERIFY(child<QWidget>("pnlAnswer")->isHidden());
    QVERIFY(child<QWidget>("pnlXuanTi")->isHidden());
    QCOMPARE(child<QWidget>("pnlXuanTi")->geometry(), QRect(76, 123, 677, 398));

    // The window is resizable and keeps its right column.
    m_w->resize(1200, 800);
    QCOMPARE(child<QWidget>("Panel4")->geometry(), QRect(1015, 0, 185, 800));
    QCOMPARE(child<QWidget>("PanelMain")->geometry(), QRect(0, 65, 1015, 735));
}

void TestZhangJie::whatTheMainWindowSets()
{
    m_w->SetFontSize(15);
    for (const char* name : {"meoItem", "cbA", "cbB", "cbC", "cbD", "cbE", "cbF", "lblAnswer", "meoDesc"}) {
        QVERIFY2(child<QWidget>(name)->font().pointSize() == 15, name);
    }
    // The question's number and the summary keep the window's own font.
    QVERIFY(child<QWidget>("lblDiJiTiMain")->font().pointSize() != 15);

    m_w->SetSummaryCaptions("共 9 题", "单选 2", "多选 2", "判断 1", "分析 4");
    QCOMPARE(text("lblTotal"), QStringLiteral("共 9 题"));
    QCOMPARE(text("lblDanXuan"), QStringLiteral("单选 2"));
    QCOMPARE(text("lblDuoXuan"), QStringLiteral("多选 2"));
    QCOMPARE(text("lblPanDuan"), QStringLiteral("判断 1"));
    QCOMPARE(text("lblFenXi"), QStringLiteral("分析 4"));
    m_w->SetQieHuanLeftCaption("----");
    QCOMPARE(text("lvlQieHuanLeft"), QStringLiteral("----"));

    timer()->setInterval(5);
    m_w->StartTimer();
    QVERIFY(timer()->isActive());
    QCOMPARE(timer()->interval(), 1000);

    // The answer panel is opened through its toggle, whose caption follows;
    // opening an open panel leaves it open.
    QVERIFY(!m_w->AnswerPanelShown());
    m_w->ShowAnswerPanel();
    QVERIFY(m_w->AnswerPanelShown());
    QVERIFY(!child<QWidget>("pnlAnswer")->isHidden());
    QCOMPARE(child<QToolButton>("sbAnswer")->text(), QStringLiteral("隐藏答案"));
    m_w->ShowAnswerPanel();
    QVERIFY(m_w->AnswerPanelShown());
    click("sbAnswer");
    QVERIFY(!m_w->AnswerPanelShown());
}

void TestZhangJie::freshPracticeShowsEveryType()
{
    QVERIFY(startPractice());
    QCOMPARE(itemIds(), (QStringList{"1001", "1002", "2001", "2002", "3001", "4001", "4001", "5001", "5001"}));
    QCOMPARE(text("lblKeChengL"), QStringLiteral("会计基础"));
    QCOMPARE(text("lblZhangJieR"), QStringLiteral("第一章 总论"));

    struct Expected
    {
        QString caption;
        QStringList options;
        QString answer;
    };
    const QList<Expected> expected = {
        {"单选题", {"A", "B", "C", "D"}, "A"},
        {"单选题", {"A", "B", "C", "D"}, "C"},
        {"多选题", {"A", "B", "C", "D"}, "AB"},
        {"多选题", {"A", "B", "C", "D", "E", "F"}, "ACEF"},
        {"判断题", {"A", "B"}, "B"}, // "-" and blanks are no options
        {"计算题", {}, "见各小题答案"},
        {"计算题", {}, "见各小题答案"},
        {"案例题", {}, "B"},
        {"案例题", {}, "CD"},
    };
    for (int i = 0; i < expected.size(); ++i) {
        if (i > 0) {
            click("sbNext");
        }
        QCOMPARE(m_w->Item_Index, i);
        QCOMPARE(text("lblDiJiTiMain"), QStringLiteral("第%1题").arg(i + 1));
        QCOMPARE(text("lblDiJiTi"), QString::number(i + 1));
        QCOMPARE(text("lblItemType"), expected[i].caption);
        QCOMPARE(text("lblItemKind"), expected[i].caption);
        QCOMPARE(visibleOptions(), expected[i].options);
        QCOMPARE(text("lblAnswer"), expected[i].answer);
        QCOMPARE(child<QPlainTextEdit>("meoItem")->toPlainText(), itemAt(i).ItemDetail);
        QCOMPARE(child<QPlainTextEdit>("meoDesc")->toPlainText(), itemAt(i).ItemDesc);
        QVERIFY(child<QPlainTextEdit>("meoItem")->isVisible());
        if (!expected[i].options.isEmpty()) {
            QCOMPARE(child<QCheckBox>("cbA")->text(), QStringLiteral("A、") + itemAt(i).ItemA);
        }
    }
    QCOMPARE(m_w->Item_Type, ItemTypeAnLiFenXi);
    // A case entry shows the case text, not its sub-question.
    QCOMPARE(child<QPlainTextEdit>("meoItem")->toPlainText(), QStringLiteral("题目 5001"));
}

void TestZhangJie::loadCountsPerType_data()
{
    QTest::addColumn<QList<int>>("counts"); // single, multiple, true/false, analysis
    QTest::addColumn<QStringList>("ids");

    QTest::newRow("one single choice") << QList<int>{1, 0, 0, 0} << QStringList{"1001"};
    QTest::newRow("multiple choice only") << QList<int>{0, 2, 0, 0} << QStringList{"2001", "2002"};
    QTest::newRow("true/false only") << QList<int>{0, 0, 1, 0} << QStringList{"3001"};
    // The analysis count limits calculation and case questions each.
    QTest::newRow("analysis only") << QList<int>{0, 0, 0, 1} << QStringList{"4001", "4001", "5001", "5001"};
    QTest::newRow("mixed, in type order") << QList<int>{2, 1, 0, 0} << QStringList{"1001", "1002", "2001"};
    QTest::newRow("nothing") << QList<int>{0, 0, 0, 0} << QStringList{};
}

void TestZhangJie::loadCountsPerType()
{
    QFETCH(QList<int>, counts);
    QFETCH(QStringList, ids);

    m_w->KeChengName = "会计基础";
    m_w->ZhangJieID = "Z1";
    m_w->ZhangJieName = "第一章 总论";
    m_w->LXMode = LXModeFirst;
    m_w->DanXunCnt = counts[0];
    m_w->DuoXuanCnt = counts[1];
    m_w->PanDuanCnt = counts[2];
    m_w->FenXiCnt = counts[3];
    QVERIFY(m_w->InitItemList());
    QCOMPARE(itemIds(), ids);
    QCOMPARE(m_w->Item_Index, 0);
}

void TestZhangJie::optionClicks_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("clicks");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("score");

    QTest::newRow("single choice right") << 0 << "A"
                                         << "A" << 100;
    QTest::newRow("single choice unticks the other box") << 0 << "AB"
                                                         << "B" << 0;
    QTest::newRow("single choice unticking the only box") << 1 << "CC"
                                                          << "" << 0;
    QTest::newRow("multiple choice in reverse order") << 2 << "BA"
                                                      << "AB" << 100;
    QTest::newRow("multiple choice is all or nothing") << 2 << "A"
                                                       << "A" << 0;
    QTest::newRow("multiple choice with E and F") << 3 << "FECA"
                                                  << "ACEF" << 100;
    QTest::newRow("true/false") << 4 << "AB"
                                << "B" << 100;
}

void TestZhangJie::optionClicks()
{
    QFETCH(int, index);
    QFETCH(QString, clicks);
    QFETCH(QString, answer);
    QFETCH(int, score);

    QVERIFY(startPractice());
    m_w->Item_Index = index;
    m_w->ShowItem();
    for (const QChar letter : clicks) {
        click(QStringLiteral("cb%1").arg(letter).toLatin1().constData());
    }
    QCOMPARE(itemAt(index).UserAnswer, answer);
    QCOMPARE(itemAt(index).UserScore, score);
    for (const char* name : {"cbA", "cbB", "cbC", "cbD", "cbE", "cbF"}) {
        QCOMPARE(child<QCheckBox>(name)->isChecked(), answer.contains(QLatin1Char(name[2])));
    }
}

void TestZhangJie::showingAnEntryNeverAnswersIt()
{
    QVERIFY(startPractice());
    m_w->Item_Index = 2;
    m_w->ShowItem();
    click("cbB");
    click("cbA");
    click("sbNext");
    QVERIFY(!child<QCheckBox>("cbA")->isChecked());
    QCOMPARE(itemAt(3).UserAnswer, QString());
    click("SpeedButton4");
    // Ticked again from the stored answer, which stays as it was.
    QVERIFY(child<QCheckBox>("cbA")->isChecked());
    QVERIFY(child<QCheckBox>("cbB")->isChecked());
    QVERIFY(!child<QCheckBox>("cbC")->isChecked());
    QCOMPARE(itemAt(2).UserAnswer, QStringLiteral("AB"));
    QCOMPARE(itemAt(2).UserScore, 100);
    for (int i = 0; i < ItemList.Count(); ++i) {
        if (i != 2) {
            QCOMPARE(itemAt(i).UserAnswer, QString());
        }
    }

    // Stored answers the boxes could not give back by the answer rule (letters
    // out of order, two letters on a single choice) and a score no rule would
    // compute: an answer recorded while an entry is shown would change them.
    const QStringList stored = {"AC", "CA", "BA", "DB", "AB", "", "", "", ""};
    for (int i = 0; i < ItemList.Count(); ++i) {
        itemAt(i).UserAnswer = stored[i];
        itemAt(i).UserScore = 7;
    }
    // Every way of showing an entry: next, previous, a jump from the list.
    m_w->Item_Index = 0;
    m_w->ShowItem();
    for (int i = 1; i < ItemList.Count(); ++i) {
        click("sbNext");
    }
    for (int i = 1; i < ItemList.Count(); ++i) {
        click("SpeedButton4");
    }
    click("SpeedButton6");
    child<QTableWidget>("sgList")->setCurrentCell(1, 0);
    click("sbOK");
    QCOMPARE(m_w->Item_Index, 1);
    QVERIFY(child<QCheckBox>("cbA")->isChecked());
    QVERIFY(child<QCheckBox>("cbC")->isChecked());
    for (int i = 0; i < ItemList.Count(); ++i) {
        QCOMPARE(itemAt(i).UserAnswer, stored[i]);
        QCOMPARE(itemAt(i).UserScore, 7);
    }
}

void TestZhangJie::sixOptionsAreAllReachable()
{
    QVERIFY(startPractice());
    m_w->Item_Index = 3;
    m_w->ShowItem();
    QCOMPARE(visibleOptions(), (QStringList{"A", "B", "C", "D", "E", "F"}));
    auto* area = child<QScrollArea>("ScrollBoxCB");
    for (const char* name : {"cbA", "cbB", "cbC", "cbD", "cbE", "cbF"}) {
        auto* box = child<QCheckBox>(name);
        // Tall enough for its wrapped caption, and reachable in the option area.
        QVERIFY2(box->height() >= box->heightForWidth(box->width()), name);
        area->ensureWidgetVisible(box, 0, 0);
        const QRect inArea(box->mapTo(area->viewport(), QPoint(0, 0)), box->size());
        QVERIFY2(area->viewport()->rect().intersects(inArea), name);
    }
    // The long first option wraps instead of being cut off.
    QVERIFY(child<QCheckBox>("cbA")->height() > 2 * child<QCheckBox>("cbC")->fontMetrics().height());

    // A click on a wrapped caption line toggles the box, as on its indicator.
    auto* cbA = child<QCheckBox>("cbA");
    area->ensureWidgetVisible(cbA, 0, 0);
    QTest::mouseClick(cbA, Qt::LeftButton, {}, QPoint(cbA->width() / 2, cbA->height() - 4));
    QVERIFY(cbA->isChecked());
    QCOMPARE(itemAt(3).UserAnswer, QStringLiteral("A"));
}

void TestZhangJie::navigation_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("steps");    // N next, P previous
    QTest::addColumn<QList<int>>("shown"); // Item_Index after each step

    // Answers set before: 1 wrong, 2 right, 4 wrong, 6 wrong; the others unanswered.
    QTest::newRow("fresh run clamps at both ends")
        << LXModeFirst << 0 << "PNNNNNNNNNN" << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 8, 8};
    QTest::newRow("view") << LXModeView << 7 << "NNPP" << QList<int>{8, 8, 7, 6};
    QTest::newRow("new") << LXModeNew << 1 << "PPN" << QList<int>{0, 0, 1};
    QTest::newRow("essence review steps plainly") << LXModeJingHua << 0 << "NN" << QList<int>{1, 2};
    QTest::newRow("error stops at wrong answers")
        << LXModeError << 1 << "NNNNPPPP" << QList<int>{4, 6, 6, 6, 4, 1, 1, 1};
    QTest::newRow("notfinish stops at unanswered")
        << LXModeNotFinish << 0 << "NNNNNNPPPPPP" << QList<int>{3, 5, 7, 8, 8, 8, 7, 5, 3, 0, 0, 0};
}

void TestZhangJie::navigation()
{
    QFETCH(QString, mode);
    QFETCH(int, start);
    QFETCH(QString, steps);
    QFETCH(QList<int>, shown);

    QVERIFY(startPractice());
    RunRules::RecordChoiceAnswer(ItemList, 1, "A");
    RunRules::RecordChoiceAnswer(ItemList, 2, "AB");
    RunRules::RecordChoiceAnswer(ItemList, 4, "A");
    itemAt(6).UserAnswer = "500"; // an analysis entry answered elsewhere, unscored
    m_w->LXMode = mode;
    m_w->Item_Index = start;
    m_w->ShowItem();

    for (int i = 0; i < steps.size(); ++i) {
        m_w->QieHuaCnt = 3;
        click(steps[i] == QLatin1Char('N') ? "sbNext" : "SpeedButton4");
        QCOMPARE(m_w->Item_Index, shown[i]);
        QCOMPARE(text("lblDiJiTi"), QString::number(shown[i] + 1));
        QCOMPARE(m_w->QieHuaCnt, 0);
    }
}

void TestZhangJie::questionList()
{
    QVERIFY(startPractice());
    RunRules::RecordChoiceAnswer(ItemList, 0, "A");
    itemAt(5).ItemMark = true;
    m_w->LXMode = LXModeError; // the jump ignores the run mode's filter

    click("SpeedButton6");
    auto* list = child<QTableWidget>("sgList");
    QVERIFY(child<QWidget>("pnlXuanTi")->isVisible());
    QCOMPARE(text("lblIndex"), QStringLiteral("-1"));
    QCOMPARE(list->rowCount(), 9);
    QCOMPARE(list->columnCount(), 4);
    QCOMPARE(list->horizontalHeaderItem(0)->text(), QStringLiteral("序号"));
    QCOMPARE(list->horizontalHeaderItem(3)->text(), QStringLiteral("标记"));
    const auto row = [list](int r) {
        QStringList cells;
        for (int c = 0; c < 4; ++c) {
            cells << list->item(r, c)->text();
        }
        return cells.join('|');
    };
    QCOMPARE(row(0), QStringLiteral("1|单选题|已做|未标记"));
    QCOMPARE(row(5), QStringLiteral("6|计算分析题|未做|已标记"));
    QCOMPARE(row(8), QStringLiteral("9|案例分析题题|未做|未标记"));

    // OK without a chosen row: a notice, and the list stays open.
    click("sbOK");
    QCOMPARE(m_boxes->last().text, QStringLiteral("请选择题目！"));
    QCOMPARE(m_boxes->last().caption, QStringLiteral("提示"));
    QCOMPARE(m_boxes->last().buttons, MessageBox::Buttons::Ok);
    QVERIFY(child<QWidget>("pnlXuanTi")->isVisible());
    QCOMPARE(m_w->Item_Index, 0);

    list->setCurrentCell(4, 1);
    QCOMPARE(text("lblIndex"), QStringLiteral("4"));
    QCOMPARE(child<QPlainTextEdit>("moItemDesc")->toPlainText(), QStringLiteral("题目 3001"));

    // Cancel closes the list and changes nothing.
    click("sbCancel");
    QVERIFY(child<QWidget>("pnlXuanTi")->isHidden());
    QCOMPARE(m_w->Item_Index, 0);

    click("SpeedButton6");
    QCOMPARE(text("lblIndex"), QStringLiteral("-1"));
    list->setCurrentCell(6, 0);
    m_w->QieHuaCnt = 4;
    click("sbOK");
    QVERIFY(child<QWidget>("pnlXuanTi")->isHidden());
    QCOMPARE(m_w->Item_Index, 6);
    QCOMPARE(text("lblDiJiTiMain"), QStringLiteral("第7题"));
    QCOMPARE(m_w->QieHuaCnt, 0);
    QCOMPARE(m_boxes->shown().size(), 1);
}

void TestZhangJie::markAndEssenceToggles()
{
    QVERIFY(startPractice());
    m_w->Item_Index = 7; // first sub-question of case question 5001
    m_w->ShowItem();
    QCOMPARE(text("lblMark"), QStringLiteral("未标记"));
    QCOMPARE(child<QToolButton>("sbMark")->text(), QStringLiteral("标记本题"));
    QCOMPARE(text("lblFAV"), QStringLiteral("普通类"));
    QCOMPARE(child<QToolButton>("sbFAV")->text(), QStringLiteral("设为精华题目"));

    click("sbMark");
    QVERIFY(itemAt(7).ItemMark);
    QVERIFY(!itemAt(8).ItemMark); // a mark belongs to its entry
    QCOMPARE(text("lblMark"), QStringLiteral("已标记"));
    QCOMPARE(child<QToolButton>("sbMark")->text(), QStringLiteral("已标记"));

    // The essence flag belongs to the question: every entry of it follows.
    click("sbFAV");
    QVERIFY(itemAt(7).ItemFav);
    QVERIFY(itemAt(8).ItemFav);
    QVERIFY(!itemAt(6).ItemFav);
    QCOMPARE(text("lblFAV"), QStringLiteral("精华类"));
    QCOMPARE(child<QToolButton>("sbFAV")->text(), QStringLiteral("已精华标记"));
    click("sbNext");
    QCOMPARE(text("lblFAV"), QStringLiteral("精华类"));
    QCOMPARE(text("lblMark"), QStringLiteral("未标记"));
    click("sbFAV");
    QVERIFY(!itemAt(7).ItemFav);
    QVERIFY(!itemAt(8).ItemFav);

    // Outside the list nothing changes.
    m_w->Item_Index = 9;
    click("sbFAV");
    click("sbMark");
    QCOMPARE(text("lblFAV"), QStringLiteral("普通类"));
}

void TestZhangJie::answerPanelAndLayout()
{
    QVERIFY(startPractice());
    auto* panel = child<QWidget>("pnlAnswer");
    click("sbAnswer");
    QVERIFY(panel->isVisible());
    QCOMPARE(child<QToolButton>("sbAnswer")->text(), QStringLiteral("隐藏答案"));
    QCOMPARE(panel->geometry(), QRect(0, 560, 779, 122));
    // With the answer panel open the question area has its designed size.
    QCOMPARE(child<QWidget>("meoItem")->geometry(), QRect(60, 88, 679, 120));
    QCOMPARE(child<QWidget>("lblxzda")->y(), 220);
    QCOMPARE(child<QWidget>("GroupBoxCB")->y(), 240);
    QCOMPARE(child<QWidget>("ScrollBoxImage")->geometry(), child<QWidget>("meoItem")->geometry());
    QCOMPARE(child<QWidget>("meoDesc")->width(), 639);

    // The panel stays open across entries, and when the window comes back
    // from being minimized.
    click("sbNext");
    QVERIFY(panel->isVisible());
    m_w->showMinimized();
    m_w->showNormal();
    QVERIFY(!panel->isHidden());

    click("sbAnswer");
    QVERIFY(panel->isHidden());
    QCOMPARE(child<QToolButton>("sbAnswer")->text(), QStringLiteral("显示答案"));
    // The question area takes the room: H = 617 - 45.
    QCOMPARE(child<QWidget>("meoItem")->height(), 4 * 572 / 15);
    QCOMPARE(child<QWidget>("GroupBoxCB")->y(), 8 * 572 / 15);
}

void TestZhangJie::answerPanelAtTheStartOfARun_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("openBefore"); // as the run before left it
    QTest::addColumn<bool>("shown");

    // Runs to be answered hide the answers; "view" is opened by its command,
    // and the two filtering reviews keep what the user had.
    QTest::newRow("fresh practice") << LXModeFirst << true << false;
    QTest::newRow("redo") << LXModeNew << true << false;
    QTest::newRow("essence review") << LXModeJingHua << true << false;
    QTest::newRow("wrong-question review") << LXModeCuoTi << true << false;
    QTest::newRow("view keeps it open") << LXModeView << true << true;
    QTest::newRow("wrong entries keep it open") << LXModeError << true << true;
    QTest::newRow("unanswered entries keep it open") << LXModeNotFinish << true << true;
    QTest::newRow("unanswered entries keep it closed") << LXModeNotFinish << false << false;
}

void TestZhangJie::answerPanelAtTheStartOfARun()
{
    QFETCH(QString, mode);
    QFETCH(bool, openBefore);
    QFETCH(bool, shown);

    QVERIFY(startPractice());
    if (openBefore) {
        click("sbAnswer");
    }
    m_w->hide();
    m_w->LXMode = mode;
    m_w->show();
    QCOMPARE(m_w->AnswerPanelShown(), shown);
    QCOMPARE(child<QToolButton>("sbAnswer")->text(), shown ? QStringLiteral("隐藏答案") : QStringLiteral("显示答案"));
    // The question area is laid out for the panel as it now is.
    QCOMPARE(child<QWidget>("meoItem")->height(), shown ? 120 : 4 * 572 / 15);
}

void TestZhangJie::answerPanelGrowsWithALongAnswer()
{
    QVERIFY(startPractice());
    click("sbAnswer");
    auto* panel = child<QWidget>("pnlAnswer");
    auto* answer = child<QLabel>("lblAnswer");
    auto* desc = child<QWidget>("meoDesc");
    QCOMPARE(panel->height(), 122);

    // A calculation question's journal entries make a long standard answer:
    // it wraps, and the panel grows so that all of it and the explanation
    // below it can be read.
    itemAt(1).ItemAnswer = QStringLiteral("借：库存现金 500；贷：银行存款 500；").repeated(12);
    click("sbNext");
    QVERIFY2(panel->height() > 122, qPrintable(QString::number(panel->height())));
    QVERIFY(answer->height() >= answer->heightForWidth(answer->width()));
    QVERIFY(answer->geometry().bottom() < desc->y());
    QVERIFY(desc->geometry().bottom() < panel->height());
    QCOMPARE(panel->geometry().bottom(), m_w->height() - 1);
    QCOMPARE(child<QWidget>("PanelMain")->geometry().bottom() + 1, panel->y());

    // A short answer gives the panel back its designed height.
    click("sbNext");
    QCOMPARE(panel->height(), 122);
    QCOMPARE(desc->y(), 26);
    QCOMPARE(child<QWidget>("PanelMain")->geometry().bottom() + 1, panel->y());
}

void TestZhangJie::autoAdvance_data()
{
    QTest::addColumn<int>("div");
    QTest::addColumn<int>("start");
    QTest::addColumn<QStringList>("labels"); // after each tick
    QTest::addColumn<QList<int>>("shown");

    QTest::newRow("five seconds") << 5 << 0 << QStringList{"4", "3", "2", "1", "0", "4"}
                                  << QList<int>{0, 0, 0, 0, 1, 1};
    QTest::newRow("every tick") << 0 << 0 << QStringList{"-1", "-1", "-1"} << QList<int>{1, 2, 3};
    QTest::newRow("last entry restarts its count")
        << 2 << 8 << QStringList{"1", "0", "1", "0"} << QList<int>{8, 8, 8, 8};
}

void TestZhangJie::autoAdvance()
{
    QFETCH(int, div);
    QFETCH(int, start);
    QFETCH(QStringList, labels);
    QFETCH(QList<int>, shown);

    QVERIFY(startPractice());
    timer()->stop(); // the test gives the ticks itself
    m_w->QieHuan = true;
    m_w->QieHuaDiv = div;
    m_w->QieHuaCnt = 0;
    m_w->Item_Index = start;
    m_w->ShowItem();
    for (int i = 0; i < labels.size(); ++i) {
        Clock::Advance(1000);
        m_w->TimerDaTiTimer();
        QCOMPARE(text("lvlQieHuanLeft"), labels[i]);
        QCOMPARE(m_w->Item_Index, shown[i]);
        QCOMPARE(text("lblDiJiTi"), QString::number(shown[i] + 1));
    }

    // Without auto-advance the tick only tells the time.
    m_w->QieHuan = false;
    const int index = m_w->Item_Index;
    for (int i = 0; i < 10; ++i) {
        m_w->TimerDaTiTimer();
    }
    QCOMPARE(m_w->Item_Index, index);
    QCOMPARE(text("lvlQieHuanLeft"), labels.last());
}

void TestZhangJie::timeLabels()
{
    QVERIFY(startPractice());
    QVERIFY(timer()->isActive());
    timer()->stop(); // the test gives the ticks itself
    Clock::SetNow(Now.addSecs(3600 + 2 * 60 + 3));
    m_w->TimerDaTiTimer();
    QCOMPARE(text("lblStartTime"), QStringLiteral("开始时间：08时30分00秒"));
    QCOMPARE(text("lblUseTime"), QStringLiteral("本次用时：01小时02分钟03秒"));
    // Past a day the elapsed time starts again at 00 hours.
    Clock::SetNow(Now.addSecs(25 * 3600 + 5));
    m_w->TimerDaTiTimer();
    QCOMPARE(text("lblUseTime"), QStringLiteral("本次用时：01小时00分钟05秒"));
}

void TestZhangJie::endingTheRun_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("yes");

    QTest::newRow("exit button, no") << "button" << false;
    QTest::newRow("exit button, yes") << "button" << true;
    QTest::newRow("close box, no") << "close" << false;
    QTest::newRow("close box, yes") << "close" << true;
    QTest::newRow("escape, no") << "escape" << false;
    QTest::newRow("escape, yes") << "escape" << true;
}

void TestZhangJie::endingTheRun()
{
    QFETCH(QString, way);
    QFETCH(bool, yes);

    QVERIFY(startPractice());
    // 1001 right, 1002 wrong, 2001 wrong, an essence flag on 5001 set and one
    // on 2002 set and taken back; 12 minutes later the run ends.
    answerTheFirstTwo();
    click("sbNext");
    click("cbB");
    click("sbNext");
    click("sbFAV");
    click("sbFAV");
    m_w->Item_Index = 8;
    m_w->ShowItem();
    click("sbFAV");
    Clock::SetNow(Now.addSecs(12 * 60 + 5));

    m_boxes->answer(yes ? Result::Yes : Result::No);
    endBy(way);

    QCOMPARE(m_boxes->shown().size(), 1);
    QCOMPARE(m_boxes->last().text, QStringLiteral("结束本次练习吗？"));
    QCOMPARE(m_boxes->last().caption, QStringLiteral("确认结束"));
    QCOMPARE(m_boxes->last().buttons, MessageBox::Buttons::YesNo);

    m_bank->db().GetXueXiLog();
    if (!yes) {
        QVERIFY(m_w->isVisible());
        QVERIFY(timer()->isActive());
        QCOMPARE(XueXiLogList.Count(), 0);
        QCOMPARE(m_w->YiLianXiCnt, 0);
        QCOMPARE(m_bank->column("select count(*) as c0 from tabItem where I_FAV = 1"), QStringList{"10"});
        return;
    }

    QVERIFY(m_w->isHidden());
    QVERIFY(!timer()->isActive());
    QCOMPARE(m_w->YiLianXiCnt, 3);
    QCOMPARE(m_w->WeiLianXiCnt, 6);
    QCOMPARE(m_w->ZhengQueCnt, 1); // the analysis entries have no answer to match
    QCOMPARE(m_w->CuoWuCnt, 8);
    QCOMPARE(m_w->ManFen, 100 * 5 + 200 * 2 + 200 * 2);
    QCOMPARE(m_w->DeFen, 100);

    QCOMPARE(XueXiLogList.Count(), 1);
    const TXueXiLog& row = *XueXiLogList.Objects(0);
    QCOMPARE(row.T_ID, QStringLiteral("20240310083000"));
    QCOMPARE(row.T_true, QStringLiteral("1"));
    QCOMPARE(row.T_false, QStringLiteral("8"));
    QCOMPARE(row.T_havdo, QStringLiteral("3"));
    QCOMPARE(row.T_notdo, QStringLiteral("6"));
    QCOMPARE(row.T_time, QStringLiteral("00:12:05"));
    QCOMPARE(row.T_type, QStringLiteral("章节练习"));
    QCOMPARE(row.T_score, QStringLiteral("1"));
    QCOMPARE(row.T_KeCheng, QStringLiteral("会计基础"));
    QCOMPARE(row.T_ZhangJie, QStringLiteral("第一章 总论"));

    QCOMPARE(m_bank->column("select I_ID as c0 from tabItem where I_FAV = 1 and I_ID < '6000' order by I_ID"),
             QStringList{"5001"});
    // Today's log holds the wrongly answered questions; earlier days stay.
    QCOMPARE(m_bank->column("select ERR_I_ID as c0 from tabErrItemHisLog where ERR_DATE = '" + Today
                            + "' order by ERR_I_ID"),
             (QStringList{"1002", "2001"}));
    QCOMPARE(m_bank->column("select count(*) as c0 from tabErrItemHisLog"), QStringList{"6"});
}

void TestZhangJie::exitEndsTheModalShowing()
{
    QVERIFY(startPractice());
    m_w->hide();
    m_boxes->answer(Result::Yes);
    QTimer::singleShot(0, m_w.get(), [this] { click("SpeedButton8"); });
    m_w->exec();
    QVERIFY(m_w->isHidden());
    m_bank->db().GetXueXiLog();
    QCOMPARE(XueXiLogList.Count(), 1);
}

void TestZhangJie::aDatabaseErrorAtTheExitKeepsTheWindowOpen()
{
    QVERIFY(startPractice());
    m_w->Item_Index = 1;
    m_w->ShowItem();
    click("cbA");
    click("sbFAV");
    m_bank->exec("drop table tabTestHis");

    m_boxes->answer(Result::Yes);
    click("SpeedButton8");
    QCOMPARE(m_boxes->shown().size(), 2);
    const ShownMessage error = m_boxes->last();
    QCOMPARE(error.caption, AppName);
    QCOMPARE(error.icon, MessageBox::Icon::Error);
    // The candidate reads what happened; the statement is there for whoever must fix it.
    QCOMPARE(error.text, QStringLiteral("题库内容与本程序不符，无法完成此操作，请换用完好的题库。") + FurtherTryHint);
    QVERIFY2(error.detail.contains("tabTestHis"), qPrintable(error.detail));

    QVERIFY(m_w->isVisible());
    QVERIFY(timer()->isActive());
    // The steps after the failing one did not run.
    QCOMPARE(m_bank->column("select I_FAV as c0 from tabItem where I_ID = '1002'"), QStringList{"0"});
    QCOMPARE(m_bank->column("select count(*) as c0 from tabErrItemHisLog where ERR_DATE = '" + Today + "'"),
             QStringList{"0"});
}

void TestZhangJie::aFailingLastWriteStoresNothingOfTheRun()
{
    QVERIFY(startPractice());
    m_w->Item_Index = 1;
    m_w->ShowItem();
    click("cbA");
    click("sbFAV");
    // The wrong-answer log is written last: when it fails, the history row
    // and the essence flag written before it must not stay behind.
    m_bank->exec("drop table tabErrItemHisLog");

    m_boxes->answer(Result::Yes);
    click("SpeedButton8");
    QCOMPARE(m_boxes->last().icon, MessageBox::Icon::Error);
    QVERIFY(m_w->isVisible());
    QCOMPARE(m_bank->column("select count(*) as c0 from tabTestHis"), QStringList{"0"});
    QCOMPARE(m_bank->column("select I_FAV as c0 from tabItem where I_ID = '1002'"), QStringList{"0"});
}

void TestZhangJie::aRefusedExitCanBeTriedAgainOrLeft_data()
{
    QTest::addColumn<int>("cause");
    QTest::addColumn<QString>("causeText"); // the bank's words for it
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("mended"); // the cause is removed after the first refusal

    const int readOnly = static_cast<int>(RefusedWrites::Cause::ReadOnly);
    const int locked = static_cast<int>(RefusedWrites::Cause::Locked);
    QTest::newRow("write-protected, exit button") << readOnly << ReadOnlyCause << "button" << false;
    QTest::newRow("write-protected, close box") << readOnly << ReadOnlyCause << "close" << false;
    QTest::newRow("held by another copy, escape") << locked << LockedCause << "escape" << false;
    QTest::newRow("held by another copy, mended in time") << locked << LockedCause << "button" << true;
}

// The bank refuses the end of the run. The first refusal shows the bank's
// error and keeps the window, so that the cause can be removed and the exit
// tried again; a further refusal asks whether to leave without saving, which
// stores nothing of the run. A review of the run left so, refused again, asks
// at once; ended once the cause is gone, it stores the run.
void TestZhangJie::aRefusedExitCanBeTriedAgainOrLeft()
{
    QFETCH(int, cause);
    QFETCH(QString, causeText);
    QFETCH(QString, way);
    QFETCH(bool, mended);

    QVERIFY(startPractice());
    answerTheFirstTwo(); // 1001 right, 1002 wrong
    click("sbFAV");      // 1002 set as essence
    const auto exitTried = [&](std::initializer_list<Result> answers) {
        m_boxes->clear();
        for (const Result answer : answers) {
            m_boxes->answer(answer);
        }
        endBy(way);
        QCOMPARE(m_boxes->pending(), 0);
    };

    auto refusal = std::make_unique<RefusedWrites>(*m_bank, static_cast<RefusedWrites::Cause>(cause));
    exitTried({Result::Yes});
    QCOMPARE(m_boxes->shown().size(), 2);
    const ShownMessage error = m_boxes->last();
    QCOMPARE(error.caption, AppName);
    QCOMPARE(error.icon, MessageBox::Icon::Error);
    // The bank's words, then the news that a further try offers the way out;
    // the engine's report behind the details button.
    QCOMPARE(error.text, causeText + FurtherTryHint);
    QVERIFY(!error.detail.isEmpty());
    QVERIFY(m_w->isVisible());
    QVERIFY(timer()->isActive());

    if (mended) {
        refusal.reset();
        exitTried({Result::Yes});
        QCOMPARE(m_boxes->texts(), QStringList{"结束本次练习吗？"});
        QVERIFY(m_w->isHidden());
        QVERIFY(m_w->ResultStored);
        QCOMPARE(m_bank->column("select TEST_ID as c0 from tabTestHis"), QStringList{"20240310083000"});
        return;
    }

    // Refused again: the way out is offered, No by default; No stays. The
    // question comes last, right above its buttons; the engine's report stays
    // behind the details button.
    exitTried({Result::Yes, Result::No});
    QCOMPARE(m_boxes->shown().size(), 2);
    const ShownMessage question = m_boxes->last();
    QCOMPARE(question.text, causeText + LeaveQuestion);
    QCOMPARE(question.caption, QStringLiteral("保存失败"));
    QCOMPARE(question.buttons, MessageBox::Buttons::YesNoDefaultNo);
    QCOMPARE(question.detail, error.detail);
    QVERIFY(m_w->isVisible());
    QVERIFY(timer()->isActive());

    exitTried({Result::Yes, Result::Yes});
    QVERIFY(m_w->isHidden());
    QVERIFY(!timer()->isActive());
    QCOMPARE(m_w->YiLianXiCnt, 2);
    QCOMPARE(m_w->ZhengQueCnt, 1);
    QVERIFY(!m_w->ResultStored);

    // Nothing of the run is in the bank.
    refusal.reset();
    QCOMPARE(m_bank->column("select count(*) as c0 from tabTestHis"), QStringList{"0"});
    QCOMPARE(m_bank->column("select I_FAV as c0 from tabItem where I_ID = '1002'"), QStringList{"0"});
    QCOMPARE(m_bank->column("select count(*) as c0 from tabErrItemHisLog where ERR_DATE = '" + Today + "'"),
             QStringList{"0"});

    // A review of the run, as the result page's command opens it.
    const auto review = [&] {
        m_w->LXMode = LXModeView;
        m_w->Item_Index = 0;
        m_w->ShowItem();
        m_w->show();
    };
    // Under the same refusal: the run has been through the error once, so
    // the question comes at once, with no error box and no second exit.
    review();
    refusal = std::make_unique<RefusedWrites>(*m_bank, static_cast<RefusedWrites::Cause>(cause));
    exitTried({Result::Yes, Result::No});
    QCOMPARE(m_boxes->texts(), (QStringList{"结束本次练习吗？", causeText + LeaveQuestion}));
    QCOMPARE(m_boxes->last().detail, error.detail);
    QVERIFY(m_w->isVisible());
    exitTried({Result::Yes, Result::Yes});
    QCOMPARE(m_boxes->shown().size(), 2);
    QVERIFY(m_w->isHidden());
    QVERIFY(!m_w->ResultStored);
    refusal.reset();
    QCOMPARE(m_bank->column("select count(*) as c0 from tabTestHis"), QStringList{"0"});

    // With the cause gone, ending a review stores the run whole, asking nothing more.
    review();
    exitTried({Result::Yes});
    QCOMPARE(m_boxes->texts(), QStringList{"结束本次练习吗？"});
    QVERIFY(m_w->isHidden());
    QVERIFY(m_w->ResultStored);
    QCOMPARE(m_bank->column("select TEST_ID || ' ' || TEST_HAVDO as c0 from tabTestHis"),
             QStringList{"20240310083000 2"});
    QCOMPARE(m_bank->column("select I_FAV as c0 from tabItem where I_ID = '1002'"), QStringList{"1"});
    QCOMPARE(m_bank->column("select ERR_I_ID as c0 from tabErrItemHisLog where ERR_DATE = '" + Today + "'"),
             QStringList{"1002"});
}

// A run left without saving earns its reviews the question at once; a new run
// has been refused nothing yet, and its first refusal is the plain error again.
void TestZhangJie::aNewRunMeetsThePlainRefusalAgain()
{
    RefusedWrites refusal(*m_bank, RefusedWrites::Cause::ReadOnly);
    QVERIFY(startPractice());
    answerTheFirstTwo();
    m_boxes->answer(Result::Yes);
    click("SpeedButton8"); // the error
    QVERIFY(m_w->isVisible());
    m_boxes->answer(Result::Yes);
    m_boxes->answer(Result::Yes);
    click("SpeedButton8"); // the question, answered Yes
    QCOMPARE(m_boxes->pending(), 0);
    QVERIFY(m_w->isHidden());
    QVERIFY(!m_w->ResultStored);

    Clock::SetNow(Now.addSecs(10 * 60));
    QVERIFY(startPractice());
    m_boxes->clear();
    m_boxes->answer(Result::Yes);
    click("SpeedButton8");
    QCOMPARE(m_boxes->shown().size(), 2);
    QCOMPARE(m_boxes->last().icon, MessageBox::Icon::Error);
    QCOMPARE(m_boxes->last().text, ReadOnlyCause + FurtherTryHint);
    QVERIFY(m_w->isVisible());
    QVERIFY(timer()->isActive());

    // Its own way out comes at its second refusal.
    m_boxes->clear();
    m_boxes->answer(Result::Yes);
    m_boxes->answer(Result::Yes);
    click("SpeedButton8");
    QCOMPARE(m_boxes->last().text, ReadOnlyCause + LeaveQuestion);
    QVERIFY(m_w->isHidden());
}

void TestZhangJie::aReviewOfAStoredRunMeetsThePlainRefusal_data()
{
    QTest::addColumn<int>("cause");
    QTest::addColumn<QString>("causeText");

    QTest::newRow("write-protected") << static_cast<int>(RefusedWrites::Cause::ReadOnly) << ReadOnlyCause;
    QTest::newRow("held by another copy") << static_cast<int>(RefusedWrites::Cause::Locked) << LockedCause;
}

// Only a run left without saving earns its reviews the question at once: the
// review of a run that was stored meets the plain refusal first, the error
// with its hint and the window staying, and its way out at the refusal after.
void TestZhangJie::aReviewOfAStoredRunMeetsThePlainRefusal()
{
    QFETCH(int, cause);
    QFETCH(QString, causeText);

    QVERIFY(startPractice());
    answerTheFirstTwo();
    exitWithYes();
    QVERIFY(m_w->ResultStored);

    // A review of the run, as the result page's command opens it.
    m_w->LXMode = LXModeView;
    m_w->Item_Index = 0;
    m_w->ShowItem();
    m_w->show();
    RefusedWrites refusal(*m_bank, static_cast<RefusedWrites::Cause>(cause));
    m_boxes->clear();
    m_boxes->answer(Result::Yes);
    click("SpeedButton8");
    QCOMPARE(m_boxes->pending(), 0);
    QCOMPARE(m_boxes->texts(), (QStringList{"结束本次练习吗？", causeText + FurtherTryHint}));
    QCOMPARE(m_boxes->last().icon, MessageBox::Icon::Error);
    QVERIFY(m_w->isVisible());
    QVERIFY(m_w->ResultStored);

    m_boxes->clear();
    m_boxes->answer(Result::Yes);
    m_boxes->answer(Result::Yes);
    click("SpeedButton8");
    QCOMPARE(m_boxes->pending(), 0);
    QCOMPARE(m_boxes->last().text, causeText + LeaveQuestion);
    QVERIFY(m_w->isHidden());
    QVERIFY(!m_w->ResultStored);
    // The row its first end stored stays as it was.
    refusal.Lift();
    QCOMPARE(m_bank->column("select TEST_ID || ' ' || TEST_HAVDO as c0 from tabTestHis"),
             QStringList{"20240310083000 2"});
}

// Another run already holds the row of this run's second (another copy of the
// program started it in the same second): the run keeps a row of its own, the
// next second, and takes it as its run id, so that ending a review of it
// replaces that row and no other.
void TestZhangJie::aRunWhoseSecondIsTakenKeepsItsOwnRow()
{
    m_bank->db().InsertTestInfo("20240310083000", "5", "0", "5", "0", "00:09:00", "模拟考试", "会计基础", "试卷一", 5);
    QVERIFY(startPractice());
    answerTheFirstTwo();
    Clock::SetNow(Now.addSecs(60));
    exitWithYes();
    QCOMPARE(m_w->Test_ID, QStringLiteral("20240310083001"));

    m_w->LXMode = LXModeView;
    m_w->Item_Index = 0;
    m_w->ShowItem();
    m_w->show();
    Clock::SetNow(Now.addSecs(120));
    exitWithYes();
    QCOMPARE(m_w->Test_ID, QStringLiteral("20240310083001"));
    QCOMPARE(m_bank->column("select TEST_ID || ' ' || TEST_TYPE || ' ' || TEST_TIME as c0 from tabTestHis "
                            "order by TEST_ID"),
             (QStringList{"20240310083000 模拟考试 00:09:00", "20240310083001 章节练习 00:02:00"}));
}

void TestZhangJie::reviewRange_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("select");
    QTest::addColumn<QList<int>>("kept"); // 1-based positions in the loaded order; empty with refused
    QTest::addColumn<bool>("refused");

    QTest::newRow("3 to 5 of 10") << 3 << 5 << QList<int>{3, 4, 5} << false;
    QTest::newRow("all") << 1 << 2000 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10} << false;
    QTest::newRow("select beyond the end") << 8 << 2000 << QList<int>{8, 9, 10} << false;
    QTest::newRow("start just past select keeps nothing") << 6 << 5 << QList<int>{} << false;
    QTest::newRow("start beyond the end") << 12 << 2000 << QList<int>{} << true;
    QTest::newRow("start beyond select") << 6 << 3 << QList<int>{} << true;
}

void TestZhangJie::reviewRange()
{
    QFETCH(int, start);
    QFETCH(int, select);
    QFETCH(QList<int>, kept);
    QFETCH(bool, refused);

    m_bank->db().GetJHItemList();
    const QStringList loaded = itemIds();
    QCOMPARE(loaded.size(), 10);

    QCOMPARE(startReview(LXModeJingHua, start, select), !refused);
    if (refused) {
        // Nothing was removed, and the user is told why.
        QCOMPARE(itemIds(), loaded);
        QCOMPARE(m_boxes->shown().size(), 1);
        QCOMPARE(m_boxes->last().caption, QStringLiteral("提示"));
        QVERIFY(m_boxes->last().text.contains(QString::number(start)));
        return;
    }
    QStringList expected;
    for (int position : kept) {
        expected << loaded[position - 1];
    }
    QCOMPARE(itemIds(), expected);
    QCOMPARE(m_w->Item_Index, 0);
    QVERIFY(m_boxes->shown().isEmpty());
}

void TestZhangJie::wrongReviewRange_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("select");
    QTest::addColumn<int>("shownTotal"); // in the notice of a refused range; -1 when the range runs

    // The log since 1 March holds four questions: 1001, 1002, 6001, 1002.
    QTest::newRow("2 to 3 of 4") << 2 << 3 << -1;
    QTest::newRow("all") << 1 << 2000 << -1;
    QTest::newRow("the last one") << 4 << 2000 << -1;
    QTest::newRow("start beyond the end") << 6 << 2000 << 4;
    QTest::newRow("start beyond select") << 4 << 2 << 2;
}

void TestZhangJie::wrongReviewRange()
{
    QFETCH(int, start);
    QFETCH(int, select);
    QFETCH(int, shownTotal);

    // What the whole log gives, with the range kept as the essence review keeps it.
    m_bank->db().GetCTItemList(QStringLiteral("20240301"));
    const QStringList loaded = itemIds();
    QCOMPARE(RunRules::QuestionCount(ItemList), 4);

    const bool refused = shownTotal >= 0;
    QCOMPARE(startReview(LXModeCuoTi, start, select, "20240301"), !refused);
    if (refused) {
        QCOMPARE(m_boxes->shown().size(), 1);
        QCOMPARE(m_boxes->last().caption, QStringLiteral("提示"));
        QCOMPARE(m_boxes->last().text,
                 QStringLiteral("起始题号 %1 超出了可练习的题目数（共 %2 题），请重新设置练习范围！")
                     .arg(start)
                     .arg(shownTotal));
        return;
    }
    m_bank->db().GetCTItemList(QStringLiteral("20240301"));
    const std::optional<RunRules::EntryRange> range = RunRules::QuestionEntryRange(ItemList, start, select);
    QVERIFY(range);
    QCOMPARE(loaded.size(), ItemList.Count());
    QVERIFY(startReview(LXModeCuoTi, start, select, "20240301"));
    QCOMPARE(itemIds(), loaded.mid(range->begin, range->end - range->begin));
    QVERIFY(m_boxes->shown().isEmpty());
}

void TestZhangJie::reviewEntriesCarryTheirOwnNames()
{
    // Wrong-question review since 2 March: 1002 (logged twice) and 6001.
    QVERIFY(startReview(LXModeCuoTi, 1, 2000, "20240302"));
    QStringList ids = itemIds();
    ids.sort();
    QCOMPARE(ids, (QStringList{"1002", "1002", "6001"}));
    for (int i = 0; i < ItemList.Count(); ++i) {
        m_w->Item_Index = i;
        m_w->ShowItem();
        const bool c2 = itemAt(i).ItemID == "6001";
        const QString course = c2 ? "财经法规与会计职业道德" : "会计基础";
        const QString chapter = c2 ? "第二章 支付结算" : "第一章 总论";
        QCOMPARE(text("lblKeChengL"), course);
        QCOMPARE(text("lblKeChengR"), course);
        QCOMPARE(text("lblZhangJieL"), chapter);
        QCOMPARE(text("lblZhangJieR"), chapter);
    }

    // The two copies of 1002 keep one essence flag between them, whichever is shown.
    const int first = itemIds().indexOf("1002");
    const int second = itemIds().lastIndexOf("1002");
    const int other = itemIds().indexOf("6001");
    m_w->Item_Index = first;
    m_w->ShowItem();
    click("sbFAV");
    QVERIFY(itemAt(first).ItemFav);
    QVERIFY(itemAt(second).ItemFav);
    m_w->Item_Index = second;
    m_w->ShowItem();
    QCOMPARE(text("lblFAV"), QStringLiteral("精华类"));
    click("sbFAV");
    QVERIFY(!itemAt(first).ItemFav);
    QVERIFY(!itemAt(second).ItemFav);
    QVERIFY(itemAt(other).ItemFav);

    // A later review of the run keeps the names of the entry shown last.
    m_w->LXMode = LXModeView;
    m_w->Item_Index = itemIds().indexOf("6001");
    const QString before = text("lblKeChengL");
    m_w->ShowItem();
    QCOMPARE(text("lblKeChengL"), before);
}

void TestZhangJie::bankTextIsShownAsItStands()
{
    // Names and answers that would read as markup are shown as they stand.
    QVERIFY(startPractice());
    m_w->KeChengName = "<b>会计</b>基础";
    m_w->ZhangJieName = "第一章 <i>总论</i> & <br>附录";
    QVERIFY(m_w->InitItemList());
    itemAt(0).ItemAnswer = "<font color=red>A</font>";
    m_w->ShowItem();
    const QList<QPair<const char*, QString>> shown = {
        {"lblKeChengL", m_w->KeChengName},   {"lblKeChengR", m_w->KeChengName},   {"lblZhangJieL", m_w->ZhangJieName},
        {"lblZhangJieR", m_w->ZhangJieName}, {"lblAnswer", itemAt(0).ItemAnswer},
    };
    for (const auto& [name, value] : shown) {
        auto* label = child<QLabel>(name);
        QCOMPARE(label->text(), value);
        QVERIFY2(label->textFormat() == Qt::PlainText, name);
    }
}

void TestZhangJie::endingAReview_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("ctStart");

    QTest::newRow("essence review") << LXModeJingHua << "";
    QTest::newRow("wrong-question review") << LXModeCuoTi << "20240302";
}

void TestZhangJie::endingAReview()
{
    QFETCH(QString, mode);
    QFETCH(QString, ctStart);

    QVERIFY(startReview(mode, 1, 2000, ctStart));
    const int count = ItemList.Count();
    QVERIFY(count > 1);
    // The first entry answered right; the last one shown carries names of its
    // own, which are not the run's.
    m_w->Item_Index = 0;
    m_w->ShowItem();
    click(("cb" + itemAt(0).ItemAnswer).toLatin1().constData());
    m_w->Item_Index = count - 1;
    m_w->ShowItem();
    QVERIFY(text("lblKeChengL") != m_w->KeChengName);
    Clock::SetNow(Now.addSecs(90));
    exitWithYes();

    // The row names the last chapter choice, as the result page does.
    QCOMPARE(XueXiLogList.Count(), 1);
    const TXueXiLog& row = *XueXiLogList.Objects(0);
    QCOMPARE(row.T_ID, QStringLiteral("20240310083000"));
    QCOMPARE(row.T_havdo, QStringLiteral("1"));
    QCOMPARE(row.T_notdo, QString::number(count - 1));
    QCOMPARE(row.T_true, QStringLiteral("1"));
    QCOMPARE(row.T_time, QStringLiteral("00:01:30"));
    QCOMPARE(row.T_type, QStringLiteral("章节练习"));
    QCOMPARE(row.T_KeCheng, QStringLiteral("上次选择的课程"));
    QCOMPARE(row.T_ZhangJie, QStringLiteral("上次选择的章节"));
}

void TestZhangJie::reviewingAFinishedRunReplacesItsRow_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("first");      // the entry the review command shows first
    QTest::addColumn<QString>("clicks"); // option boxes clicked there
    QTest::addColumn<QString>("answered");
    QTest::addColumn<QString>("right");

    // The run before: 1001 right, 1002 wrong, everything else unanswered.
    QTest::newRow("view") << LXModeView << 0 << ""
                          << "2"
                          << "1";
    QTest::newRow("error, mended") << LXModeError << 1 << "C"
                                   << "2"
                                   << "2";
    QTest::newRow("notfinish, one more answered") << LXModeNotFinish << 2 << "AB"
                                                  << "3"
                                                  << "2";
    QTest::newRow("new, answers cleared") << LXModeNew << 0 << "A"
                                          << "1"
                                          << "1";
}

void TestZhangJie::reviewingAFinishedRunReplacesItsRow()
{
    QFETCH(QString, mode);
    QFETCH(int, first);
    QFETCH(QString, clicks);
    QFETCH(QString, answered);
    QFETCH(QString, right);

    QVERIFY(startPractice());
    answerTheFirstTwo();
    Clock::SetNow(Now.addSecs(60));
    exitWithYes();
    QCOMPARE(XueXiLogList.Count(), 1);
    QCOMPARE(XueXiLogList.Objects(0)->T_havdo, QStringLiteral("2"));

    // As the result page's review command: mode, entry, display, show again;
    // run id and start time stay, no tick starts.
    m_w->LXMode = mode;
    if (mode == LXModeNew) {
        for (int i = 0; i < ItemList.Count(); ++i) {
            itemAt(i).UserAnswer.clear();
            itemAt(i).UserScore = 0;
        }
    }
    m_w->Item_Index = first;
    m_w->ShowItem();
    m_w->show();
    for (const QChar letter : clicks) {
        click(QStringLiteral("cb%1").arg(letter).toLatin1().constData());
    }
    Clock::SetNow(Now.addSecs(5 * 60));
    exitWithYes();

    // Ending the review stores the run anew, in place of its earlier row.
    QCOMPARE(XueXiLogList.Count(), 1);
    const TXueXiLog& row = *XueXiLogList.Objects(0);
    QCOMPARE(row.T_ID, QStringLiteral("20240310083000"));
    QCOMPARE(row.T_havdo, answered);
    QCOMPARE(row.T_true, right);
    QCOMPARE(row.T_time, QStringLiteral("00:05:00"));
    QCOMPARE(row.T_KeCheng, QStringLiteral("会计基础"));
    QCOMPARE(row.T_ZhangJie, QStringLiteral("第一章 总论"));
}

void TestZhangJie::questionPictures_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("picture");

    QTest::newRow("readable picture") << 0 << true;
    QTest::newRow("garbage named .png") << 1 << false;
    QTest::newRow("missing file") << 2 << false;
}

void TestZhangJie::questionPictures()
{
    QFETCH(int, index);
    QFETCH(bool, picture);

    QVERIFY(startPractice("Z3"));
    QCOMPARE(itemIds(), (QStringList{"7001", "7002", "7003"}));
    // Come from the picture entry, so that a half-done display would show.
    m_w->Item_Index = 0;
    m_w->ShowItem();
    itemAt(index).UserAnswer = "B";
    m_w->Item_Index = index;
    m_w->ShowItem();

    auto* memo = child<QPlainTextEdit>("meoItem");
    auto* image = child<QWidget>("ScrollBoxImage");
    QCOMPARE(image->isVisible(), picture);
    QCOMPARE(memo->isVisible(), !picture);
    QCOMPARE(memo->toPlainText(), itemAt(index).ItemDetail);
    if (picture) {
        QCOMPARE(child<QLabel>("imgItem")->pixmap().size(), QSize(320, 200));
    }
    // The rest of the entry is shown in full, and no error is raised.
    QCOMPARE(text("lblDiJiTiMain"), QStringLiteral("第%1题").arg(index + 1));
    QVERIFY(child<QCheckBox>("cbB")->isChecked());
    QCOMPARE(visibleOptions().size(), 4);
    QVERIFY(m_boxes->shown().isEmpty());
}

void TestZhangJie::runModePicture_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("file"); // empty: no picture
    QTest::addColumn<int>("width");

    QTest::newRow("First") << LXModeFirst << "" << 0;
    QTest::newRow("view") << LXModeView << "r_1.bmp" << 101;
    QTest::newRow("error") << LXModeError << "r_2_1.bmp" << 102;
    QTest::newRow("notfinish") << LXModeNotFinish << "r_3_1.bmp" << 103;
    QTest::newRow("new") << LXModeNew << "r_4.bmp" << 104;
    QTest::newRow("JingHua") << LXModeJingHua << "" << 0;
    QTest::newRow("CuoTi") << LXModeCuoTi << "" << 0;
}

void TestZhangJie::runModePicture()
{
    QFETCH(QString, mode);
    QFETCH(QString, file);
    QFETCH(int, width);

    // A picture left from the showing before is cleared first.
    m_w->LXMode = LXModeNew;
    m_w->show();
    m_w->hide();
    m_w->LXMode = mode;
    m_w->show();
    QCOMPARE(child<QLabel>("imgTrip")->pixmap().width(), width);
    QVERIFY(m_boxes->shown().isEmpty());
    if (file.isEmpty()) {
        return;
    }

    // A missing picture file is reported; the window is shown all the same.
    m_w->hide();
    QVERIFY(QDir(m_bank->dir()).remove("image/" + file));
    m_w->show();
    QVERIFY(m_w->isVisible());
    QVERIFY(child<QLabel>("imgTrip")->pixmap().isNull());
    QCOMPARE(m_boxes->shown().size(), 1);
    QCOMPARE(m_boxes->last().caption, AppName);
    QVERIFY2(m_boxes->last().text.contains(file), qPrintable(m_boxes->last().text));
}

QTEST_MAIN(TestZhangJie)
#include "tst_zhangjie.moc"
