#include "platform/ui/MessageBox.h"
#include "shell/CurveDepth.h"
#include "shell/TMainForm.h"
#include "store/DataModule.h"
#include "store/Globals.h"
#include "tests/support/FixtureBank.h"
#include "tests/support/RecordingBrowser.h"

#include <QCategoryAxis>
#include <QChartView>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

#include <QDateTime>
#include <QFontMetricsF>

#include <memory>
#include <optional>

// The study page: the history grid, the learning curve and its 3D look, the
// course and chapter of a chosen row, and clearing the history.
class TestHistoryPage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void oneRun_data();
    void oneRun();
    void runsNewestFirstOnce();
    void emptyHistory();
    void courseAndChapterOfTheChosenRow();
    void historyViewShowsTheFirstRowAlreadySelected();
    void clearingTheHistory();
    void threeDLookSurvivesRebuilds();
    void curveInFrontOfItsDepth();
    void risingStepsShadedLighterThanFallingOnes_data();
    void risingStepsShadedLighterThanFallingOnes();
    void bottomLabelsFitTheWidth_data();
    void bottomLabelsFitTheWidth();
    void aDatabaseErrorKeepsThePageBehind();
    void aRefusedReadKeepsTheShownRowsToBeChosen();

private:
    void open(const std::vector<HistoryRow>& history);
    void click(const QString& name) { m_w->findChild<QToolButton*>(name)->click(); }
    QTableWidget* grid() const { return m_w->findChild<QTableWidget*>(QStringLiteral("sgXueXiLog")); }
    QChart* chart() const { return m_w->findChild<QChartView*>(QStringLiteral("Chart"))->chart(); }
    QLineSeries* curve() const;
    int ribbons() const;
    QStringList pointLabels() const;
    QString frontView() const
    {
        return m_w->findChild<QStackedWidget*>(QStringLiteral("HistoryViews"))->currentWidget()->objectName();
    }
    void showWindow();
    // The chart as shown, and the colour at a place in chart coordinates.
    QImage chartShot() const { return m_w->findChild<QChartView*>(QStringLiteral("Chart"))->grab().toImage(); }
    QColor colourAt(const QImage& shot, const QPointF& inChart) const;
    // Whether the bottom axis's labels, at their places on the plot area, keep
    // clear of each other.
    bool labelsKeepApart() const;
    QString label(const char* name) const { return m_w->findChild<QLabel*>(QLatin1String(name))->text(); }
    QStringList gridRow(int row) const;

    std::unique_ptr<FixtureBank> m_bank;
    std::unique_ptr<TMainForm> m_w;
    std::optional<MessageBoxScript> m_boxes;
};

namespace {

HistoryRow Run(const QString& id, const QString& right, const QString& wrong, const QString& course = "会计基础",
               const QString& chapter = "第一章 总论")
{
    return {id, right, wrong, "6", "4", "00:12:30", "章节练习", 7, course, chapter};
}

} // namespace

void TestHistoryPage::init()
{
    m_boxes.emplace();
}

void TestHistoryPage::cleanup()
{
    m_w.reset();
    m_boxes.reset();
    m_bank.reset();
}

void TestHistoryPage::open(const std::vector<HistoryRow>& history)
{
    BankSource source;
    source.history = history;
    m_bank = std::make_unique<FixtureBank>(source);
    m_w = std::make_unique<TMainForm>(RecordingServices());
    m_boxes->clear(); // the fixture has no top-bar pictures
    click(QStringLiteral("SpeedButton8"));
}

QLineSeries* TestHistoryPage::curve() const
{
    QLineSeries* found = nullptr;
    int count = 0;
    for (QAbstractSeries* series : chart()->series()) {
        if (series->type() == QAbstractSeries::SeriesTypeLine) {
            found = static_cast<QLineSeries*>(series);
            ++count;
        }
    }
    return count == 1 ? found : nullptr;
}

int TestHistoryPage::ribbons() const
{
    int count = 0;
    for (QGraphicsItem* item : chart()->childItems()) {
        if (const auto* depth = qgraphicsitem_cast<CurveDepth*>(item); depth && depth->isVisible()) {
            count += depth->bands();
        }
    }
    return count;
}

QStringList TestHistoryPage::pointLabels() const
{
    const QList<QAbstractAxis*> axes = chart()->axes(Qt::Horizontal);
    if (axes.size() != 1) {
        return {};
    }
    return static_cast<QCategoryAxis*>(axes.first())->categoriesLabels();
}

void TestHistoryPage::showWindow()
{
    m_w->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_w.get()));
    // The chart lays itself out on posted events.
    QCoreApplication::processEvents();
}

QColor TestHistoryPage::colourAt(const QImage& shot, const QPointF& inChart) const
{
    auto* view = m_w->findChild<QChartView*>(QStringLiteral("Chart"));
    const QPoint pixel = view->mapFromScene(chart()->mapToScene(inChart)) * shot.devicePixelRatio();
    return shot.pixelColor(pixel);
}

bool TestHistoryPage::labelsKeepApart() const
{
    auto* bottom = static_cast<QCategoryAxis*>(chart()->axes(Qt::Horizontal).first());
    const QFontMetricsF metrics(bottom->labelsFont());
    const double perPoint = chart()->plotArea().width() / curve()->count();
    const QStringList labels = bottom->categoriesLabels();
    for (qsizetype i = 1; i < labels.size(); ++i) {
        const double apart = (bottom->endValue(labels[i]) - bottom->endValue(labels[i - 1])) * perPoint;
        const double needed = (metrics.horizontalAdvance(labels[i]) + metrics.horizontalAdvance(labels[i - 1])) / 2;
        if (apart < needed) {
            return false;
        }
    }
    return true;
}

QStringList TestHistoryPage::gridRow(int row) const
{
    QStringList cells;
    for (int column = 0; column < grid()->columnCount(); ++column) {
        const QTableWidgetItem* item = grid()->item(row, column);
        cells << (item ? item->text() : QString());
    }
    return cells;
}

void TestHistoryPage::oneRun_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("right");
    QTest::addColumn<QString>("wrong");
    QTest::addColumn<QString>("date");
    QTest::addColumn<int>("rate");

    QTest::newRow("17/3") << "20240310083015"
                          << "17"
                          << "3"
                          << "2024-03-10 08:30" << 85;
    QTest::newRow("1/7: 12.5 goes up") << "20231231235959"
                                       << "1"
                                       << "7"
                                       << "2023-12-31 23:59" << 13;
    QTest::newRow("2/1: two thirds") << "20240101000000"
                                     << "2"
                                     << "1"
                                     << "2024-01-01 00:00" << 67;
    QTest::newRow("0/0") << "20240310083015"
                         << "0"
                         << "0"
                         << "2024-03-10 08:30" << 0;
    QTest::newRow("non-numeric right") << "20240310083015"
                                       << "x"
                                       << "3"
                                       << "2024-03-10 08:30" << 0;
    QTest::newRow("empty wrong") << "20240310083015"
                                 << "3"
                                 << ""
                                 << "2024-03-10 08:30" << 0;
    QTest::newRow("all right") << "20240310083015"
                               << "20"
                               << "0"
                               << "2024-03-10 08:30" << 100;
    // The counts are text the bank holds: any whole number of 64 bits reads.
    QTest::newRow("both counts at the 64-bit limit") << "20240310083015"
                                                     << "9223372036854775807"
                                                     << "9223372036854775807"
                                                     << "2024-03-10 08:30" << 50;
    QTest::newRow("right at the 64-bit limit, one wrong") << "20240310083015"
                                                          << "9223372036854775807"
                                                          << "1"
                                                          << "2024-03-10 08:30" << 100;
    // 1.5% exactly, at a size where the counts have no exact double and a
    // quotient of doubles falls just short of the half.
    QTest::newRow("a half at the 64-bit limit goes up") << "20240310083015"
                                                        << "57873419571392391"
                                                        << "3800354551854767009"
                                                        << "2024-03-10 08:30" << 2;
    // Negative counts are out of range: the rate of an empty row.
    QTest::newRow("negative wrong") << "20240310083015"
                                    << "5"
                                    << "-4"
                                    << "2024-03-10 08:30" << 0;
    QTest::newRow("negative right") << "20240310083015"
                                    << "-1"
                                    << "5"
                                    << "2024-03-10 08:30" << 0;
    QTest::newRow("beyond 32 bits, negative wrong") << "20240310083015"
                                                    << "3000000000"
                                                    << "-2999999999"
                                                    << "2024-03-10 08:30" << 0;
    QTest::newRow("short run id") << "2024031"
                                  << "1"
                                  << "1"
                                  << "2024-03-1 :" << 50;
}

void TestHistoryPage::oneRun()
{
    QFETCH(QString, id);
    QFETCH(QString, right);
    QFETCH(QString, wrong);
    QFETCH(QString, date);
    QFETCH(int, rate);
    open({Run(id, right, wrong)});

    QCOMPARE(m_w->currentPage()->objectName(), QStringLiteral("PanelXueXiJinJie"));
    QCOMPARE(frontView(), QStringLiteral("PanelQuXian"));
    QCOMPARE(grid()->rowCount(), 1);
    QCOMPARE(gridRow(0),
             (QStringList{date, right, wrong, "4", "6", "00:12:30", "7", QString::number(rate) + "%", "章节练习"}));
    QLineSeries* line = curve();
    QVERIFY(line);
    QCOMPARE(line->points(), QList<QPointF>{QPointF(1, rate)});
    QCOMPARE(pointLabels(), QStringList{"1"});
    QVERIFY(m_boxes->shown().isEmpty());
}

void TestHistoryPage::runsNewestFirstOnce()
{
    open({Run("20240102090000", "5", "5"), Run("20240310083015", "17", "3"), Run("20231201120000", "1", "3")});
    click(QStringLiteral("SpeedButton3"));
    click(QStringLiteral("SpeedButton8"));

    QTableWidget* g = grid();
    QCOMPARE(g->columnCount(), 9);
    QCOMPARE(g->rowCount(), 3);
    const QStringList headers = {"成绩日期", "正确题目数", "错误题目数", "未完成数量", "已完成数量",
                                 "耗用时间", "成绩得分",   "正确率",     "成绩所属"};
    for (int column = 0; column < 9; ++column) {
        QCOMPARE(g->horizontalHeaderItem(column)->text(), headers[column]);
        QCOMPARE(g->columnWidth(column), column == 0 ? 125 : 75);
    }
    QVERIFY(g->verticalHeader()->isHidden());
    QCOMPARE(g->item(0, 0)->text(), QStringLiteral("2024-03-10 08:30"));
    QCOMPARE(g->item(1, 0)->text(), QStringLiteral("2024-01-02 09:00"));
    QCOMPARE(g->item(2, 0)->text(), QStringLiteral("2023-12-01 12:00"));

    QLineSeries* line = curve();
    QVERIFY(line);
    QCOMPARE(line->points(), (QList<QPointF>{{1, 85}, {2, 50}, {3, 25}}));
    QCOMPARE(line->color(), QColor(Qt::red));
    QCOMPARE(pointLabels(), (QStringList{"1", "2", "3"}));
    QCOMPARE(chart()->title(), QStringLiteral("学习进度曲线图"));
    const QList<QAbstractAxis*> left = chart()->axes(Qt::Vertical);
    QCOMPARE(left.size(), 1);
    QCOMPARE(left.first()->titleText(), QStringLiteral("正确率%"));
}

void TestHistoryPage::emptyHistory()
{
    open({});

    QCOMPARE(grid()->columnCount(), 9);
    QCOMPARE(grid()->rowCount(), 1);
    QCOMPARE(gridRow(0), QStringList(9, QString()));
    QCOMPARE(grid()->horizontalHeaderItem(8)->text(), QStringLiteral("成绩所属"));
    QVERIFY(chart()->series().isEmpty());
    QCOMPARE(frontView(), QStringLiteral("PanelQuXian"));

    click(QStringLiteral("SpeedButton25"));
    QCOMPARE(frontView(), QStringLiteral("PanelsgXueXiLog"));
    grid()->setCurrentCell(0, 3);
    QCOMPARE(label("lblJJKeCheng"), QString());
    QCOMPARE(label("lblJJZhangJie"), QString());
    QVERIFY(m_boxes->shown().isEmpty());
}

void TestHistoryPage::courseAndChapterOfTheChosenRow()
{
    open({Run("20240310083015", "1", "1", "<b>会计基础</b>", "第一章 &amp; 总论"),
          Run("20240102090000", "1", "1", "财经法规与会计职业道德", "第二章 支付结算")});
    QCOMPARE(label("lblJJKeCheng"), QString());

    click(QStringLiteral("SpeedButton25"));
    QCOMPARE(frontView(), QStringLiteral("PanelsgXueXiLog"));
    QCOMPARE(label("lblJJKeCheng"), QStringLiteral("<b>会计基础</b>"));
    QCOMPARE(label("lblJJZhangJie"), QStringLiteral("第一章 &amp; 总论"));
    for (const char* name : {"lblJJKeCheng", "lblJJZhangJie"}) {
        QCOMPARE(m_w->findChild<QLabel*>(QLatin1String(name))->textFormat(), Qt::PlainText);
    }

    grid()->setCurrentCell(1, 4);
    QCOMPARE(label("lblJJKeCheng"), QStringLiteral("财经法规与会计职业道德"));
    QCOMPARE(label("lblJJZhangJie"), QStringLiteral("第二章 支付结算"));

    // "历史记录" shows the newest run again.
    click(QStringLiteral("SpeedButton25"));
    QCOMPARE(grid()->currentRow(), 0);
    QCOMPARE(label("lblJJKeCheng"), QStringLiteral("<b>会计基础</b>"));

    // A rebuild leaves the labels as they were.
    click(QStringLiteral("sbXXXQX"));
    QCOMPARE(frontView(), QStringLiteral("PanelQuXian"));
    QCOMPARE(label("lblJJZhangJie"), QStringLiteral("第一章 &amp; 总论"));

    // A run stored since then is the first row, and "历史记录" shows it.
    DataModuleMain->InsertTestInfo("20240401080000", "1", "0", "1", "0", "00:01:00", "模拟考试", "初级会计电算化",
                                   "随机考试", 1);
    click(QStringLiteral("SpeedButton8"));
    click(QStringLiteral("SpeedButton25"));
    QCOMPARE(label("lblJJKeCheng"), QStringLiteral("初级会计电算化"));
    QCOMPARE(label("lblJJZhangJie"), QStringLiteral("随机考试"));
}

void TestHistoryPage::historyViewShowsTheFirstRowAlreadySelected()
{
    open({Run("20240310083015", "1", "1", "会计基础", "第一章 总论")});
    click(QStringLiteral("SpeedButton25"));
    QCOMPARE(label("lblJJKeCheng"), QStringLiteral("会计基础"));

    // A newer run becomes row 1 while row 1 stays selected through the
    // rebuild: selecting it again moves nothing, yet "历史记录" shows the run.
    DataModuleMain->InsertTestInfo("20240401080000", "1", "0", "1", "0", "00:01:00", "模拟考试", "初级会计电算化",
                                   "随机考试", 1);
    click(QStringLiteral("SpeedButton8"));
    QCOMPARE(grid()->currentRow(), 0);
    QCOMPARE(label("lblJJKeCheng"), QStringLiteral("会计基础"));
    click(QStringLiteral("SpeedButton25"));
    QCOMPARE(label("lblJJKeCheng"), QStringLiteral("初级会计电算化"));
    QCOMPARE(label("lblJJZhangJie"), QStringLiteral("随机考试"));
}

void TestHistoryPage::clearingTheHistory()
{
    open({Run("20240310083015", "17", "3"), Run("20240102090000", "5", "5")});
    click(QStringLiteral("SpeedButton25"));

    click(QStringLiteral("SpeedButton26"));
    QVERIFY(m_boxes->shown().isEmpty());
    QCOMPARE(m_bank->column(QStringLiteral("select count(*) as c0 from tabTestHis")), QStringList{"0"});
    QCOMPARE(XueXiLogList.Count(), 0);
    QCOMPARE(frontView(), QStringLiteral("PanelQuXian"));
    QCOMPARE(grid()->rowCount(), 1);
    QCOMPARE(gridRow(0), QStringList(9, QString()));
    QVERIFY(chart()->series().isEmpty());

    click(QStringLiteral("SpeedButton8"));
    QCOMPARE(grid()->rowCount(), 1);
    QVERIFY(chart()->series().isEmpty());
}

void TestHistoryPage::threeDLookSurvivesRebuilds()
{
    // Three runs: the curve has two steps, each drawn with depth in 3D.
    open({Run("20240310083015", "17", "3"), Run("20240102090000", "5", "5"), Run("20231201120000", "1", "3")});
    auto* box = m_w->findChild<QCheckBox*>(QStringLiteral("cb3D"));
    QVERIFY(box->isChecked());
    QCOMPARE(ribbons(), 2);
    QVERIFY(chart()->isDropShadowEnabled());
    QVERIFY(curve());

    box->click();
    QCOMPARE(ribbons(), 0);
    QVERIFY(!chart()->isDropShadowEnabled());
    QVERIFY(curve());
    click(QStringLiteral("sbXXXQX"));
    QCOMPARE(ribbons(), 0);
    click(QStringLiteral("SpeedButton8"));
    QCOMPARE(ribbons(), 0);
    QVERIFY(!box->isChecked());

    box->click();
    QCOMPARE(ribbons(), 2);
    click(QStringLiteral("sbXXXQX"));
    QCOMPARE(ribbons(), 2);
    QVERIFY(chart()->isDropShadowEnabled());
    // The depth is painted, not made of series of its own.
    QCOMPARE(chart()->series().size(), 1);
    QCOMPARE(curve()->points().size(), 3);
}

void TestHistoryPage::curveInFrontOfItsDepth()
{
    // A zigzag: the depth of each step reaches back over its neighbours.
    open({Run("20240310083015", "9", "1"), Run("20240102090000", "2", "8"), Run("20231201120000", "9", "1")});
    showWindow();
    QCOMPARE(ribbons(), 2);

    const auto reddish = [](const QColor& c) { return c.red() > c.green() + 40 && c.red() > c.blue() + 40; };
    const QList<QPointF> points = curve()->points();
    // Just above the middle of the first step lies its band.
    const QPointF aboveFirstStep =
        (chart()->mapToPosition(points[0], curve()) + chart()->mapToPosition(points[1], curve())) / 2 + QPointF(0, -5);

    const QImage shot = chartShot();
    for (const QPointF& point : points) {
        const QColor seen = colourAt(shot, chart()->mapToPosition(point, curve()));
        QVERIFY2(seen.red() > 200 && seen.green() < 60 && seen.blue() < 60,
                 qPrintable(QStringLiteral("point %1: %2").arg(point.x()).arg(seen.name())));
    }
    QVERIFY2(reddish(colourAt(shot, aboveFirstStep)), qPrintable(colourAt(shot, aboveFirstStep).name()));

    m_w->findChild<QCheckBox*>(QStringLiteral("cb3D"))->click();
    const QImage flat = chartShot();
    QVERIFY2(!reddish(colourAt(flat, aboveFirstStep)), qPrintable(colourAt(flat, aboveFirstStep).name()));
}

void TestHistoryPage::risingStepsShadedLighterThanFallingOnes_data()
{
    // Three runs of ten answers each, newest first: the curve has two steps.
    QTest::addColumn<QList<int>>("rightOfTen");
    QTest::addColumn<bool>("firstStepRises");

    QTest::newRow("up, then down") << QList<int>{2, 8, 2} << true;
    QTest::newRow("down, then up") << QList<int>{8, 2, 8} << false;
}

void TestHistoryPage::risingStepsShadedLighterThanFallingOnes()
{
    QFETCH(QList<int>, rightOfTen);
    QFETCH(bool, firstStepRises);
    const QStringList ids = {"20240310083015", "20240102090000", "20231201120000"};
    std::vector<HistoryRow> history;
    for (int run = 0; run < 3; ++run) {
        history.push_back(Run(ids[run], QString::number(rightOfTen[run]), QString::number(10 - rightOfTen[run])));
    }
    open(history);
    showWindow();
    QCOMPARE(ribbons(), 2);

    // The band of a step reaches up from it: a few rate points above the
    // middle of the step lies the middle of its band.
    const QList<QPointF> points = curve()->points();
    const auto bandOf = [&](int step) {
        return chart()->mapToPosition((points[step] + points[step + 1]) / 2 + QPointF(0, 3), curve());
    };
    const QImage shot = chartShot();
    const QColor first = colourAt(shot, bandOf(0));
    const QColor second = colourAt(shot, bandOf(1));
    const QColor rising = firstStepRises ? first : second;
    const QColor falling = firstStepRises ? second : first;
    // Lit from above: a rising step's band faces the light.
    QVERIFY2(rising.lightness() > falling.lightness(),
             qPrintable(QStringLiteral("rising %1, falling %2").arg(rising.name(), falling.name())));
}

void TestHistoryPage::bottomLabelsFitTheWidth_data()
{
    QTest::addColumn<int>("runs");
    QTest::addColumn<bool>("everyPoint"); // labelled
    QTest::addColumn<bool>("marked");

    QTest::newRow("10 runs") << 10 << true << true;
    QTest::newRow("150 runs: two pixels or more apart") << 150 << false << true;
    QTest::newRow("10,000 runs") << 10000 << false << false;
}

void TestHistoryPage::bottomLabelsFitTheWidth()
{
    QFETCH(int, runs);
    QFETCH(bool, everyPoint);
    QFETCH(bool, marked);
    std::vector<HistoryRow> history;
    const QDateTime first(QDate(2020, 1, 1), QTime(8, 0));
    for (int i = 0; i < runs; ++i) {
        history.push_back(Run(first.addSecs(qint64(i) * 3600).toString(QStringLiteral("yyyyMMddhhmmss")),
                              QString::number(i % 10), QString::number(10 - i % 10)));
    }
    open(history);
    showWindow();

    const QStringList labels = pointLabels();
    QCOMPARE(labels.first(), QStringLiteral("1"));
    QVERIFY(labelsKeepApart());
    QCOMPARE(curve()->pointsVisible(), marked);
    if (everyPoint) {
        QCOMPARE(labels.size(), runs);
        QCOMPARE(labels.last(), QString::number(runs));
        return;
    }
    // The first run and an even subset: every multiple of a round stride.
    QVERIFY(labels.size() >= 5);
    const int stride = labels[1].toInt();
    QVERIFY2(QList<int>({5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000}).contains(stride),
             qPrintable(labels.join(' ')));
    for (qsizetype i = 1; i < labels.size(); ++i) {
        QCOMPARE(labels[i], QString::number(i * stride));
    }
    QVERIFY(labels.last().toInt() + stride > runs);

    // A narrower window gets fewer labels, still clear of each other.
    m_w->resize(m_w->width() / 3, m_w->height());
    QTRY_VERIFY(pointLabels().size() < labels.size());
    QVERIFY(labelsKeepApart());
}

void TestHistoryPage::aDatabaseErrorKeepsThePageBehind()
{
    open({Run("20240310083015", "17", "3")});

    // A refused delete keeps the list and what the page shows.
    m_bank->exec(QStringLiteral("create trigger keep before delete on tabTestHis "
                                "begin select raise(abort, 'history is read-only'); end"));
    click(QStringLiteral("SpeedButton26"));
    QCOMPARE(m_boxes->shown().size(), 1);
    QCOMPARE(m_bank->column(QStringLiteral("select count(*) as c0 from tabTestHis")), QStringList{"1"});
    QCOMPARE(XueXiLogList.Count(), 1);
    QCOMPARE(gridRow(0).first(), QStringLiteral("2024-03-10 08:30"));
    QVERIFY(curve());

    // A history that cannot be read leaves the page behind.
    click(QStringLiteral("SpeedButton3"));
    m_bank->exec(QStringLiteral("drop table tabTestHis"));
    click(QStringLiteral("SpeedButton8"));
    QCOMPARE(m_boxes->shown().size(), 2);
    QCOMPARE(m_w->currentPage()->objectName(), QStringLiteral("PanelZJLX"));
}

// Another copy of the program holds the bank when the page, in front, is
// opened again: the error is told, and the rows shown stay the rows the
// program holds, each showing its course and chapter when chosen.
void TestHistoryPage::aRefusedReadKeepsTheShownRowsToBeChosen()
{
    open({Run("20240310083015", "17", "3", "会计基础", "第一章 总论"),
          Run("20240102090000", "1", "1", "财经法规与会计职业道德", "第二章 支付结算")});
    // Stored since the page was read: shown only by a read that succeeds.
    DataModuleMain->InsertTestInfo("20240401080000", "1", "0", "1", "0", "00:01:00", "模拟考试", "初级会计电算化",
                                   "随机考试", 1);

    RefusedWrites refusal(*m_bank, RefusedWrites::Cause::Locked);
    click(QStringLiteral("SpeedButton8"));
    QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("题库正被其他程序使用，请稍后再试。")});
    QCOMPARE(m_w->currentPage()->objectName(), QStringLiteral("PanelXueXiJinJie"));
    refusal.Lift();

    QCOMPARE(grid()->rowCount(), 2);
    QCOMPARE(XueXiLogList.Count(), 2);
    grid()->setCurrentCell(1, 2);
    QCOMPARE(label("lblJJKeCheng"), QStringLiteral("财经法规与会计职业道德"));
    QCOMPARE(label("lblJJZhangJie"), QStringLiteral("第二章 支付结算"));
    click(QStringLiteral("SpeedButton25"));
    QCOMPARE(label("lblJJKeCheng"), QStringLiteral("会计基础"));
    QCOMPARE(label("lblJJZhangJie"), QStringLiteral("第一章 总论"));

    click(QStringLiteral("SpeedButton8"));
    QCOMPARE(m_boxes->shown().size(), 1);
    QCOMPARE(gridRow(0).first(), QStringLiteral("2024-04-01 08:00"));
    QCOMPARE(grid()->rowCount(), 3);
}

QTEST_MAIN(TestHistoryPage)
#include "tst_historypage.moc"
