#include "platform/Clock.h"
#include "platform/ui/MessageBox.h"
#include "practice/rules/RunContract.h"
#include "practice/rules/RunRules.h"
#include "shell/ResultPage.h"
#include "shell/RunLauncher.h"
#include "shell/RunWindowDriver.h"
#include "store/Codes.h"
#include "store/Globals.h"

#include <QDialog>
#include <QLabel>
#include <QStackedWidget>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>

// The result-page helper on a plain run contract, and the calling order of
// starting and reviewing a run on a fake run window that writes down what
// was done to it.
class TestResultPage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void resultTexts_data();
    void resultTexts();
    void theTimesOfARun();
    void showingFillsThePageAndBringsItToTheFront();
    void aRunLeftWithoutSavingSaysSo();
    void aScoreTooWideForItsLabelIsCutShort();

    void aStartRunsTheCallingOrder();
    void aNewRunStartsWithNothingStoredOrRefused();
    void aRefusedLoadStartsNothing_data();
    void aRefusedLoadStartsNothing();
    void whenTheResultPageIsShown_data();
    void whenTheResultPageIsShown();

    void reviewCommands_data();
    void reviewCommands();
    void reviewWithNothingToShow_data();
    void reviewWithNothingToShow();
    void redoClearsAnswersAndTheirNavigatorState();

private:
    std::unique_ptr<QStackedWidget> m_area;
    QWidget* m_home = nullptr;
    QWidget* m_group = nullptr;
    ResultLabels m_labels;
    std::unique_ptr<ResultPage> m_page;
    std::optional<MessageBoxScript> m_boxes;
};

namespace {

const QDateTime Now(QDate(2024, 3, 10), QTime(9, 15, 30));

// A run window that writes down each step the main window takes.
class FakeRunWindow : public RunWindowDriver
{
public:
    RunContract run;
    QStringList steps;
    bool loads = true;
    int entries = 1; // what the load puts into ItemList
    bool answerPanel = false;
    int modalResult = QDialog::Accepted;
    std::function<void()> whileShown;

    RunContract& Run() override { return run; }
    QWidget* Window() override { return nullptr; }
    bool Load() override
    {
        steps << QStringLiteral("load");
        ItemList.Clear();
        for (int i = 0; i < entries; ++i) {
            ItemList.Add(QString::number(i + 1), std::make_unique<TItem>());
        }
        return loads;
    }
    void AfterStartTime() override
    {
        steps << QStringLiteral("afterStartTime ") + run.StartTime.toString(TestIDFormat);
    }
    void StartTimer() override { steps << QStringLiteral("timer"); }
    void BeforeRunId() override { steps << QStringLiteral("beforeRunId ") + run.Test_ID; }
    bool AnswerPanelShown() const override { return answerPanel; }
    void ShowAnswerPanel() override
    {
        steps << QStringLiteral("answerPanel");
        answerPanel = true;
    }
    void ShowItem() override { steps << QStringLiteral("showItem %1").arg(run.Item_Index); }
    void BeforeReviewShow() override { steps << QStringLiteral("beforeReviewShow"); }
    int ShowModal() override
    {
        steps << QStringLiteral("modal ") + run.LXMode;
        if (whileShown) {
            whileShown();
        }
        return modalResult;
    }
};

// Entries of a run: answer, standard answer, score; the answer is scored as the window does.
void fillItems(const QList<std::pair<QString, QString>>& answers)
{
    ItemList.Clear();
    for (const auto& [userAnswer, standard] : answers) {
        auto item = std::make_unique<TItem>();
        item->ItemID = QString::number(ItemList.Count() + 1);
        item->ItemType = ItemTypeDanXuan;
        item->ItemAnswer = standard;
        item->ItemScore = 100;
        item->ColorMark = userAnswer.isEmpty() ? ColorMarkWeiZuo : ColorMarkYiZuo;
        const QString key = item->ItemID;
        ItemList.Add(key, std::move(item));
        RunRules::RecordChoiceAnswer(ItemList, ItemList.Count() - 1, userAnswer);
    }
}

} // namespace

void TestResultPage::init()
{
    m_boxes.emplace();
    Clock::SetNow(Now);
    m_area = std::make_unique<QStackedWidget>();
    m_home = new QWidget(m_area.get());
    m_group = new QWidget(m_area.get());
    m_area->addWidget(m_home);
    m_area->addWidget(m_group);
    QLabel** targets[] = {&m_labels.KeCheng,  &m_labels.ZhangJie, &m_labels.KaiShi, &m_labels.YongShi,
                          &m_labels.ZongGong, &m_labels.YiDa,     &m_labels.WeiDa,  &m_labels.Dui,
                          &m_labels.Cuo,      &m_labels.ManFen,   &m_labels.DeFen,  &m_labels.ZhengQueLv,
                          &m_labels.WeiBaoCun};
    for (QLabel** target : targets) {
        *target = new QLabel(m_group);
        (*target)->resize(300, 24); // room for an ordinary line, as the result pages give them
    }
    m_page = std::make_unique<ResultPage>(ResultKind::Exam, m_labels, m_area.get(), m_group, m_home);
}

void TestResultPage::cleanup()
{
    m_page.reset();
    m_area.reset();
    ItemList.Clear();
    m_boxes.reset();
    Clock::SetNow(QDateTime());
}

void TestResultPage::resultTexts_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<qint64>>("fields"); // YiLianXi, WeiLianXi, ZhengQue, CuoWu, ManFen, DeFen
    QTest::addColumn<QStringList>("texts");    // ZongGong, YiDa, WeiDa, Dui, Cuo, ManFen, DeFen, ZhengQueLv

    const int practice = static_cast<int>(ResultKind::Practice);
    const int exam = static_cast<int>(ResultKind::Exam);
    QTest::newRow("ten entries, practice")
        << practice << QList<qint64>{6, 4, 4, 6, 1000, 400}
        << QStringList{"本次练习题量共：10题", "已练习题数：6题", "未练习题数：4题",    "正确题数：4题",
                       "错误题数：6题",        "满分：10.00分",   "您本次得分：4.00分", "正确率为：40.00%"};
    QTest::newRow("ten entries, exam") << exam << QList<qint64>{6, 4, 4, 6, 1000, 400}
                                       << QStringList{"试卷题目数：10题",   "已做完题数：6题", "未做完题数：4题",
                                                      "正确题数：4题",      "错误题数：6题",   "满分：10.00分",
                                                      "您本次得分：4.00分", "正确率为：40.00%"};
    QTest::newRow("no entries: no division")
        << practice << QList<qint64>{0, 0, 0, 0, 0, 0}
        << QStringList{"本次练习题量共：0题", "已练习题数：0题", "未练习题数：0题",    "正确题数：0题",
                       "错误题数：0题",       "满分：0.00分",    "您本次得分：0.00分", "正确率为：0%"};
    QTest::newRow("a third, hundredths of a point")
        << practice << QList<qint64>{3, 0, 1, 2, 300, 101}
        << QStringList{"本次练习题量共：3题", "已练习题数：3题", "未练习题数：0题",    "正确题数：1题",
                       "错误题数：2题",       "满分：3.00分",    "您本次得分：1.01分", "正确率为：33.67%"};
    // 107 / 4000 is 2.675%: a half of the last place, which the nearest double lies just below.
    QTest::newRow("a half of a hundredth goes up")
        << practice << QList<qint64>{2, 0, 1, 1, 4000, 107}
        << QStringList{"本次练习题量共：2题", "已练习题数：2题", "未练习题数：0题",    "正确题数：1题",
                       "错误题数：1题",       "满分：40.00分",   "您本次得分：1.07分", "正确率为：2.68%"};
    // DeFen * 100 lies beyond 32 bits; the counts' sum too.
    QTest::newRow("large totals do not wrap")
        << exam << QList<qint64>{2000000000, 2000000000, 0, 0, 2000000000, 1500000000}
        << QStringList{"试卷题目数：4000000000题",
                       "已做完题数：2000000000题",
                       "未做完题数：2000000000题",
                       "正确题数：0题",
                       "错误题数：0题",
                       "满分：20000000.00分",
                       "您本次得分：15000000.00分",
                       "正确率为：75.00%"};
    // Scores at the loader's limit (21474836 points, 2147483600 hundredths each):
    // three of them pass 32 bits.
    QTest::newRow("three scores at the limit, two right")
        << exam << QList<qint64>{3, 0, 2, 1, 6442450800, 4294967200}
        << QStringList{"试卷题目数：3题", "已做完题数：3题",     "未做完题数：0题",           "正确题数：2题",
                       "错误题数：1题",   "满分：64424508.00分", "您本次得分：42949672.00分", "正确率为：66.67%"};
    // As many entries as a list can hold, each at the limit: the points and the
    // rate are exact where a double would drop the last digits.
    QTest::newRow("the largest sums of a run")
        << exam << QList<qint64>{2147483647, 0, 2147483647, 0, 4611685913200689200, 4611685913200689199}
        << QStringList{"试卷题目数：2147483647题",
                       "已做完题数：2147483647题",
                       "未做完题数：0题",
                       "正确题数：2147483647题",
                       "错误题数：0题",
                       "满分：46116859132006892.00分",
                       "您本次得分：46116859132006891.99分",
                       "正确率为：100.00%"};
    // 66.675% exactly, far beyond what a double holds exactly.
    QTest::newRow("a half at the top of the range goes up")
        << exam << QList<qint64>{2, 0, 1, 1, 4611686018427380000, 3074841652786455615}
        << QStringList{"试卷题目数：2题",
                       "已做完题数：2题",
                       "未做完题数：0题",
                       "正确题数：1题",
                       "错误题数：1题",
                       "满分：46116860184273800.00分",
                       "您本次得分：30748416527864556.15分",
                       "正确率为：66.68%"};
    // A bank with negative scores: the full score can be small beside the score.
    QTest::newRow("a rate far beyond a hundred") << practice << QList<qint64>{3, 0, 3, 0, 100, 1073741800000000}
                                                 << QStringList{"本次练习题量共：3题",
                                                                "已练习题数：3题",
                                                                "未练习题数：0题",
                                                                "正确题数：3题",
                                                                "错误题数：0题",
                                                                "满分：1.00分",
                                                                "您本次得分：10737418000000.00分",
                                                                "正确率为：1073741800000000.00%"};
    QTest::newRow("negative totals") << practice << QList<qint64>{3, 0, 1, 2, -6442450800, -2147483600}
                                     << QStringList{"本次练习题量共：3题",
                                                    "已练习题数：3题",
                                                    "未练习题数：0题",
                                                    "正确题数：1题",
                                                    "错误题数：2题",
                                                    "满分：-64424508.00分",
                                                    "您本次得分：-21474836.00分",
                                                    "正确率为：33.33%"};
    QTest::newRow("a negative score below a point")
        << practice << QList<qint64>{1, 0, 0, 1, 300, -5}
        << QStringList{"本次练习题量共：1题", "已练习题数：1题", "未练习题数：0题",     "正确题数：0题",
                       "错误题数：1题",       "满分：3.00分",    "您本次得分：-0.05分", "正确率为：-1.67%"};
}

void TestResultPage::resultTexts()
{
    QFETCH(int, kind);
    QFETCH(QList<qint64>, fields);
    QFETCH(QStringList, texts);

    RunContract run;
    run.YiLianXiCnt = fields[0];
    run.WeiLianXiCnt = fields[1];
    run.ZhengQueCnt = fields[2];
    run.CuoWuCnt = fields[3];
    run.ManFen = fields[4];
    run.DeFen = fields[5];
    const ResultTexts t = MakeResultTexts(static_cast<ResultKind>(kind), run);
    QCOMPARE((QStringList{t.ZongGong, t.YiDa, t.WeiDa, t.Dui, t.Cuo, t.ManFen, t.DeFen, t.ZhengQueLv}), texts);
}

void TestResultPage::theTimesOfARun()
{
    RunContract run;
    run.KeChengName = "会计基础";
    run.ZhangJieName = "第一章 总论";
    run.StartTime = Now.addSecs(-(2 * 3600 + 5 * 60 + 7));
    ResultTexts t = MakeResultTexts(ResultKind::Practice, run);
    QCOMPARE(t.KeCheng, QStringLiteral("会计基础"));
    QCOMPARE(t.ZhangJie, QStringLiteral("第一章 总论"));
    QCOMPARE(t.KaiShi, QStringLiteral("07:10:23"));
    QCOMPARE(t.YongShi, QStringLiteral("02:05:07"));
    // Counted as a time of day: a run over a day starts again at 00 hours.
    run.StartTime = Now.addSecs(-(25 * 3600 + 1));
    t = MakeResultTexts(ResultKind::Practice, run);
    QCOMPARE(t.YongShi, QStringLiteral("01:00:01"));
}

void TestResultPage::showingFillsThePageAndBringsItToTheFront()
{
    RunContract run;
    run.KeChengName = "<b>会计</b>基础";
    run.ZhangJieName = "试卷一";
    run.StartTime = Now;
    run.YiLianXiCnt = 3;
    run.ManFen = 500;
    run.DeFen = 250;
    QVERIFY(!m_page->InFront());
    m_page->Show(run);
    QVERIFY(m_page->InFront());
    QCOMPARE(m_labels.KeCheng->text(), QStringLiteral("<b>会计</b>基础"));
    QCOMPARE(m_labels.KeCheng->textFormat(), Qt::PlainText);
    QCOMPARE(m_labels.ZhangJie->text(), QStringLiteral("试卷一"));
    QCOMPARE(m_labels.YiDa->text(), QStringLiteral("已做完题数：3题"));
    QCOMPARE(m_labels.ZhengQueLv->text(), QStringLiteral("正确率为：50.00%"));
    QCOMPARE(m_labels.YongShi->text(), QStringLiteral("00:00:00"));
}

// A run whose store the bank refused, left without saving: its tally stands
// as usual (the review commands act on it) and the page says it is not stored.
void TestResultPage::aRunLeftWithoutSavingSaysSo()
{
    RunContract run;
    run.YiLianXiCnt = 3;
    run.ResultStored = false;
    m_page->Show(run);
    QCOMPARE(m_labels.YiDa->text(), QStringLiteral("已做完题数：3题"));
    QCOMPARE(m_labels.WeiBaoCun->text(), QStringLiteral("本次成绩未保存。"));

    // A review of it, stored this time.
    run.ResultStored = true;
    m_page->Show(run);
    QCOMPARE(m_labels.WeiBaoCun->text(), QString());
}

void TestResultPage::aScoreTooWideForItsLabelIsCutShort()
{
    RunContract run;
    run.StartTime = Now;
    run.ManFen = 10000;
    QLabel* label = m_labels.ManFen;
    const QString ordinary = QStringLiteral("满分：100.00分");
    label->resize(label->fontMetrics().horizontalAdvance(ordinary) + 4, label->height());
    m_page->Show(run);
    QCOMPARE(label->text(), ordinary);
    QCOMPARE(label->toolTip(), QString());

    // The sums of a bank at its score limit.
    run.ManFen = 4611685913200689200;
    m_page->Show(run);
    const QString whole = QStringLiteral("满分：46116859132006892.00分");
    QVERIFY2(label->text().endsWith(u'…') && whole.startsWith(label->text().chopped(1)), qPrintable(label->text()));
    QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width());
    QVERIFY(label->toolTip().contains(whole));

    // The next run fits again: shown whole, the tooltip gone.
    run.ManFen = 10000;
    m_page->Show(run);
    QCOMPARE(label->text(), ordinary);
    QCOMPARE(label->toolTip(), QString());
}

void TestResultPage::aStartRunsTheCallingOrder()
{
    FakeRunWindow w;
    w.run.Test_ID = "old";
    w.run.YiLianXiCnt = 2;
    w.run.WeiLianXiCnt = 5;
    w.whileShown = [] { Clock::Advance(3000); };
    QVERIFY(RunLauncher::Start(w, *m_page, RunLauncher::ResultWhen::Always));
    // The run id reads the clock again, after the start time.
    QCOMPARE(w.steps, (QStringList{"load", "afterStartTime 20240310091530", "timer", "beforeRunId old", "modal "}));
    QCOMPARE(w.run.StartTime, Now);
    QCOMPARE(w.run.Test_ID, QStringLiteral("20240310091530"));
    QVERIFY(m_page->InFront());
    QCOMPARE(m_labels.ZongGong->text(), QStringLiteral("试卷题目数：7题"));
    QCOMPARE(m_labels.YongShi->text(), QStringLiteral("00:00:03"));
}

// The run before was stored once and then left without saving by a review.
// The new run claims a row of its own, and nothing of it has been refused: its
// first refusal is the plain error again, and its page does not say it is
// unsaved.
void TestResultPage::aNewRunStartsWithNothingStoredOrRefused()
{
    FakeRunWindow w;
    w.run.RowStored = true;
    w.run.ResultStored = false;
    std::optional<std::pair<bool, bool>> whileShown;
    w.whileShown = [&] { whileShown.emplace(w.run.RowStored, w.run.ResultStored); };
    QVERIFY(RunLauncher::Start(w, *m_page, RunLauncher::ResultWhen::Always));
    QCOMPARE(whileShown, std::make_optional(std::pair(false, true)));
    QCOMPARE(m_labels.WeiBaoCun->text(), QString());
}

void TestResultPage::aRefusedLoadStartsNothing_data()
{
    QTest::addColumn<bool>("loads");
    QTest::addColumn<int>("entries");
    QTest::addColumn<QStringList>("notices");

    // The window tells the user itself why it refused.
    QTest::newRow("the window refuses") << false << 3 << QStringList{};
    QTest::newRow("no question loaded") << true << 0 << QStringList{"没有试题！"};
}

void TestResultPage::aRefusedLoadStartsNothing()
{
    QFETCH(bool, loads);
    QFETCH(int, entries);
    QFETCH(QStringList, notices);

    // The page shows an earlier run's result.
    RunContract shown;
    shown.YiLianXiCnt = 99;
    m_page->Show(shown);

    FakeRunWindow w;
    w.loads = loads;
    w.entries = entries;
    const QDateTime earlier = Now.addDays(-1);
    w.run.StartTime = earlier;
    w.run.Test_ID = "20240309000000";
    // The run shown was left without saving: its reviews still offer the way
    // out at once.
    w.run.RowStored = true;
    w.run.ResultStored = false;
    QVERIFY(!RunLauncher::Start(w, *m_page, RunLauncher::ResultWhen::Always));
    QCOMPARE(w.steps, QStringList{"load"});
    QVERIFY(w.run.RowStored);
    QVERIFY(!w.run.ResultStored);
    QCOMPARE(w.run.StartTime, earlier);
    QCOMPARE(w.run.Test_ID, QStringLiteral("20240309000000"));
    QCOMPARE(m_boxes->texts(), notices);
    if (!notices.isEmpty()) {
        QCOMPARE(m_boxes->last().caption, QStringLiteral("提示"));
    }
    // The result page stays as it was: neither filled anew nor withdrawn.
    QVERIFY(m_page->InFront());
    QCOMPARE(m_labels.YiDa->text(), QStringLiteral("已做完题数：99题"));
}

void TestResultPage::whenTheResultPageIsShown_data()
{
    QTest::addColumn<bool>("onlyAfterHandIn");
    QTest::addColumn<int>("modalResult");
    QTest::addColumn<bool>("shown");

    QTest::newRow("practice, exit") << false << int(QDialog::Accepted) << true;
    QTest::newRow("practice, any close") << false << int(QDialog::Rejected) << true;
    QTest::newRow("exam, hand-in") << true << int(QDialog::Accepted) << true;
    QTest::newRow("exam, left before the hand-in") << true << int(QDialog::Rejected) << false;
}

void TestResultPage::whenTheResultPageIsShown()
{
    QFETCH(bool, onlyAfterHandIn);
    QFETCH(int, modalResult);
    QFETCH(bool, shown);

    // The page shows an earlier run's result.
    RunContract earlier;
    earlier.YiLianXiCnt = 99;
    m_page->Show(earlier);

    FakeRunWindow w;
    w.modalResult = modalResult;
    w.run.YiLianXiCnt = 1;
    RunLauncher::Start(w, *m_page,
                       onlyAfterHandIn ? RunLauncher::ResultWhen::Accepted : RunLauncher::ResultWhen::Always);
    if (shown) {
        QVERIFY(m_page->InFront());
        QCOMPARE(m_labels.YiDa->text(), QStringLiteral("已做完题数：1题"));
    } else {
        // The earlier result no longer stands in front of review commands
        // that would act on the new run's entries.
        QVERIFY(!m_page->InFront());
        QCOMPARE(m_area->currentWidget(), m_home);
    }
}

void TestResultPage::reviewCommands_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("panelShown");
    QTest::addColumn<int>("modalResult");
    QTest::addColumn<QStringList>("steps");

    // Entries: 1 right, 2 unanswered, 3 wrong, 4 only spaces (unanswered), 5 wrong.
    QTest::newRow("view opens the answer panel")
        << LXModeView << false << int(QDialog::Accepted)
        << QStringList{"answerPanel", "showItem 0", "beforeReviewShow", "modal view"};
    QTest::newRow("view with the panel open")
        << LXModeView << true << int(QDialog::Rejected) << QStringList{"showItem 0", "beforeReviewShow", "modal view"};
    QTest::newRow("error opens at the first wrong entry")
        << LXModeError << false << int(QDialog::Rejected)
        << QStringList{"showItem 2", "beforeReviewShow", "modal error"};
    QTest::newRow("notfinish opens at the first unanswered entry")
        << LXModeNotFinish << false << int(QDialog::Accepted)
        << QStringList{"showItem 1", "beforeReviewShow", "modal notfinish"};
    QTest::newRow("new") << LXModeNew << false << int(QDialog::Rejected)
                         << QStringList{"showItem 0", "beforeReviewShow", "modal new"};
}

void TestResultPage::reviewCommands()
{
    QFETCH(QString, mode);
    QFETCH(bool, panelShown);
    QFETCH(int, modalResult);
    QFETCH(QStringList, steps);

    fillItems({{"A", "A"}, {"", "B"}, {"C", "A"}, {"  ", "D"}, {"B", "C"}});
    FakeRunWindow w;
    w.answerPanel = panelShown;
    w.modalResult = modalResult;
    w.run.LXMode = LXModeFirst;
    w.run.Test_ID = "20240301080000";
    w.run.StartTime = Now.addSecs(-600);
    w.run.YiLianXiCnt = 4;
    QVERIFY(RunLauncher::Review(w, mode, *m_page));
    QCOMPARE(w.steps, steps);
    QCOMPARE(w.run.LXMode, mode);
    // The run keeps its id and start; no timer starts. The page follows,
    // whatever the window returned.
    QCOMPARE(w.run.Test_ID, QStringLiteral("20240301080000"));
    QCOMPARE(w.run.StartTime, Now.addSecs(-600));
    QVERIFY(m_page->InFront());
    QCOMPARE(m_labels.YongShi->text(), QStringLiteral("00:10:00"));
    QVERIFY(m_boxes->shown().isEmpty());
}

void TestResultPage::reviewWithNothingToShow_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("empty"); // a refused start has left no entry
    QTest::addColumn<QString>("notice");

    QTest::newRow("every answer right") << LXModeError << false << QStringLiteral("没有错题！");
    QTest::newRow("every entry answered") << LXModeNotFinish << false << QStringLiteral("没有未完成题！");
    QTest::newRow("view without entries") << LXModeView << true << QStringLiteral("没有试题！");
    QTest::newRow("redo without entries") << LXModeNew << true << QStringLiteral("没有试题！");
}

void TestResultPage::reviewWithNothingToShow()
{
    QFETCH(QString, mode);
    QFETCH(bool, empty);
    QFETCH(QString, notice);

    // Right answers and one of spaces only: unanswered, not wrong.
    fillItems({{"A", "A"}, {"B", "B"}, {mode == LXModeError ? "   " : "C", "C"}});
    if (empty) {
        ItemList.Clear();
    }
    FakeRunWindow w;
    w.run.LXMode = LXModeFirst;
    QVERIFY(!RunLauncher::Review(w, mode, *m_page));
    QCOMPARE(m_boxes->texts(), QStringList{notice});
    QCOMPARE(m_boxes->last().caption, QStringLiteral("提示"));
    QVERIFY(w.steps.isEmpty());
    QCOMPARE(w.run.LXMode, mode);
    QCOMPARE(w.run.Item_Index, -1);
    QVERIFY(!m_page->InFront());
}

void TestResultPage::redoClearsAnswersAndTheirNavigatorState()
{
    fillItems({{"A", "A"}, {"B", "C"}, {"", "D"}, {"D", "D"}});
    ItemList.Objects(3)->ColorMark = ColorMarkDaiCha;
    ItemList.Objects(1)->ItemMark = true;
    ItemList.Objects(0)->ItemFav = true;
    FakeRunWindow w;
    QVERIFY(RunLauncher::Review(w, LXModeNew, *m_page));
    const qint32 colorMarks[] = {ColorMarkWeiZuo, ColorMarkWeiZuo, ColorMarkWeiZuo, ColorMarkDaiCha};
    for (int i = 0; i < ItemList.Count(); ++i) {
        const TItem& item = *ItemList.Objects(i);
        QVERIFY(item.UserAnswer.isEmpty());
        QCOMPARE(item.UserScore, 0);
        QCOMPARE(item.ColorMark, colorMarks[i]);
    }
    QVERIFY(ItemList.Objects(1)->ItemMark);
    QVERIFY(ItemList.Objects(0)->ItemFav);
}

QTEST_MAIN(TestResultPage)
#include "tst_resultpage.moc"
