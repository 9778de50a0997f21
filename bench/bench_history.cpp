// The study page opened for the first time on a long history, as a candidate
// meets it: in a process of its own, the page made (as the main window makes
// it at start-up, not timed) and then opened once on 1,000 or 10,000 stored
// runs: rows read, grid filled, curve drawn in 3D as the page starts, laid out
// and painted once, offscreen. Each repetition is a new process, so nothing an
// earlier opening left (cells, fonts, caches) helps the next; the median of
// the repetitions is the figure.
//
// Beside it, in the same run, its floor: a bare grid and one plain line series
// in a chart with default axes, made and opened the same way in processes of
// their own, given the same rows read the same way, shown, laid out and
// painted the same way. Peak memory is taken in the same kind of process, over
// what it held with the view made and not yet opened.
//
// The banks are generated afresh on every run into a temporary folder.

#include "shell/HistoryPage.h"
#include "shell/HistoryRows.h"
#include "store/DataModule.h"
#include "store/Globals.h"
#include "tools/bankbuilder/BankSource.h"
#include "tools/bankbuilder/BankWriter.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QLineSeries>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

namespace {

constexpr int kSizes[] = {1000, 10000};
// The page's size in the main window.
constexpr int kPageWidth = 964;
constexpr int kPageHeight = 550;

// Each figure is the median of this many first openings, one process each.
constexpr int kRepetitions = 11;

constexpr const char* kOpenOption = "--open-once";

// ------------------------------------------------------------------ banks

// A candidate's runs over the years: one every few hours, the rate climbing
// slowly with a good deal of scatter from run to run.
BankSource historySource(int runs)
{
    BankSource source;
    std::mt19937 random(runs);
    std::normal_distribution<double> scatter(0.0, 12.0);
    const QDateTime first(QDate(2020, 1, 1), QTime(8, 0));
    for (int i = 0; i < runs; ++i) {
        const int done = 20 + i % 80;
        const double trend = 45.0 + 40.0 * i / runs;
        const int right = std::clamp(static_cast<int>(std::lround(done * (trend + scatter(random)) / 100.0)), 0, done);
        const bool exam = i % 7 == 0;
        source.history.push_back(
            {first.addSecs(qint64(i) * 5 * 3600).toString(QStringLiteral("yyyyMMddhhmmss")), QString::number(right),
             QString::number(done - right), QString::number(done), QStringLiteral("0"), QStringLiteral("00:31:20"),
             exam ? QStringLiteral("模拟考试") : QStringLiteral("章节练习"), right, QStringLiteral("会计基础"),
             exam ? QStringLiteral("随机考试") : QStringLiteral("第三章 会计等式与复式记账")});
    }
    return source;
}

// A program folder with a bank of the given runs; made once per size.
class Banks
{
public:
    Banks()
    {
        if (!m_root.isValid()) {
            throw std::runtime_error("no temporary folder");
        }
        for (const int runs : kSizes) {
            const QString dir = folder(runs);
            QDir().mkpath(dir + QStringLiteral("/Data"));
            WriteBank(historySource(runs), dir + QStringLiteral("/Data/sys.mdb"));
        }
    }

    QString folder(int runs) const { return m_root.path() + QLatin1Char('/') + QString::number(runs); }

private:
    QTemporaryDir m_root;
};

Banks* g_banks = nullptr;

// Points the program at one bank with a data module of its own.
class OpenBank
{
public:
    explicit OpenBank(const QString& folder)
    {
        ApplicationDir = folder;
        m_db = std::make_unique<TDataModuleMain>();
        DataModuleMain = m_db.get();
    }
    ~OpenBank()
    {
        XueXiLogList.Clear();
        DataModuleMain = nullptr;
    }
    OpenBank(const OpenBank&) = delete;
    OpenBank& operator=(const OpenBank&) = delete;

private:
    std::unique_ptr<TDataModuleMain> m_db;
};

// What the event loop does once a click's handler returns: lay out, paint,
// and delete what was handed to deleteLater (the chart drops the items of
// removed series and axes that way; processEvents alone never deletes them).
void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// ------------------------------------------------------------- the floor

// A bare grid and a chart with one plain line series, stacked as on the page.
class Floor
{
public:
    Floor()
    {
        auto* layout = new QVBoxLayout(&m_window);
        auto* stack = new QStackedWidget;
        layout->addWidget(stack);
        m_view = new QChartView;
        m_grid = new QTableWidget;
        stack->addWidget(m_view);
        stack->addWidget(m_grid);
        m_window.resize(kPageWidth, kPageHeight);
    }

    void open()
    {
        DataModuleMain->GetXueXiLog();
        const int count = XueXiLogList.Count();
        m_grid->setColumnCount(9);
        m_grid->setRowCount(count);
        QList<QPointF> points;
        points.reserve(count);
        for (int row = 0; row < count; ++row) {
            const TXueXiLog& log = *XueXiLogList.Objects(row);
            const HistoryCells cells = RowCells(log);
            for (int column = 0; column < 9; ++column) {
                m_grid->setItem(row, column, new QTableWidgetItem(cells[static_cast<std::size_t>(column)]));
            }
            points.append(QPointF(row + 1, AccuracyRate(log.T_true, log.T_false)));
        }
        auto* curve = new QLineSeries;
        curve->replace(points);
        QChart* chart = m_view->chart();
        chart->addSeries(curve);
        chart->createDefaultAxes();
        m_window.show();
        settle();
    }

private:
    QWidget m_window;
    QChartView* m_view;
    QTableWidget* m_grid;
};

// ------------------------------------------------------------ the page

// The page as the main window holds it: made at start-up, hidden until it is
// first opened, then shown.
class Page
{
public:
    Page() { m_page.resize(kPageWidth, kPageHeight); }

    void open()
    {
        m_page.Open();
        m_page.show();
        settle();
    }

private:
    HistoryPage m_page;
};

// ------------------------------------------- the first opening, a process each

double statusMB(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::size_t length = std::strlen(field);
    while (std::getline(status, line)) {
        if (line.compare(0, length, field) == 0 && line.size() > length && line[length] == ':') {
            return std::stod(line.substr(length + 1)) * 1024.0 / 1e6; // kB
        }
    }
    return 0.0;
}

struct FirstOpen
{
    double ms = -1;
    double peakMB = -1;
};

// The child: makes the view over the bank in folder, lets the events of its
// making run, opens it once and prints how long the opening took, in ms, and
// the peak resident memory above what the process held just before, in MB.
template <class View>
int openOnce(const char* folder)
{
    try {
        OpenBank bank(QString::fromLocal8Bit(folder));
        // Start-up opened the bank long before (its login check is the first
        // query), so the opening pays no key derivation.
        DataModuleMain->ShowLogin();
        View view;
        settle();
        // Start the high-water mark afresh where the kernel allows it.
        std::ofstream("/proc/self/clear_refs") << "5";
        const double before = statusMB("VmRSS");
        QElapsedTimer timer;
        timer.start();
        view.open();
        const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        std::printf("%.3f %.1f\n", ms, statusMB("VmHWM") - before);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_history: %s\n", e.what());
        return 1;
    }
}

FirstOpen openInChild(const char* view, int runs)
{
    const QByteArray command = "'" + QCoreApplication::applicationFilePath().toLocal8Bit() + "' " + kOpenOption + ' '
                               + view + " '" + g_banks->folder(runs).toLocal8Bit() + "' 2>/dev/null";
    FirstOpen open;
    if (FILE* child = popen(command.constData(), "r")) {
        if (std::fscanf(child, "%lf %lf", &open.ms, &open.peakMB) != 2) {
            open = {};
        }
        pclose(child);
    }
    return open;
}

void BM_FirstOpen(benchmark::State& state, const char* view)
{
    const int runs = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const FirstOpen open = openInChild(view, runs);
        if (open.ms < 0) {
            state.SkipWithError("the child process reported nothing");
            break;
        }
        state.SetIterationTime(open.ms / 1e3);
    }
    state.counters["runs"] = runs;
}

// ------------------------------------------------------------ the table

class Collector : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& reports) override
    {
        for (const Run& run : reports) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median" && !run.error_occurred) {
                m_ms[run.run_name.function_name + '/' + run.run_name.args] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
            }
        }
        ConsoleReporter::ReportRuns(reports);
    }

    double ms(const std::string& name) const
    {
        const auto it = m_ms.find(name);
        return it == m_ms.end() ? -1.0 : it->second; // not measured in this run
    }

private:
    std::map<std::string, double> m_ms;
};

void printLine(const char* figure, const std::string& value, const std::string& floor, const std::string& ratio,
               const char* goal)
{
    std::printf("%-42s %10s %10s %8s   %s\n", figure, value.c_str(), floor.c_str(), ratio.c_str(), goal);
}

std::string number(double v, const char* unit)
{
    if (v < 0) {
        return "-";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %s", v, unit);
    return text;
}

std::string ratio(double value, double floor)
{
    return value < 0 || floor <= 0 ? std::string("-") : number(value / floor, "x");
}

void printTimes(const char* figure, double page, double floor, const char* goal)
{
    printLine(figure, number(page, "ms"), number(floor, "ms"), ratio(page, floor), goal);
}

void printPeak(const char* figure, int runs, const char* goal)
{
    const double page = openInChild("page", runs).peakMB;
    const double floor = openInChild("floor", runs).peakMB;
    printLine(figure, number(page, "MB"), number(floor, "MB"), ratio(page, floor), goal);
}

void printTable(const Collector& c)
{
    const double page1 = c.ms("History/page/1000");
    const double page10 = c.ms("History/page/10000");
    const double floor1 = c.ms("History/floor/1000");
    const double floor10 = c.ms("History/floor/10000");
    std::printf("\nThe page's first opening beside its floor's (bare grid + one plain line series), each made\n"
                "afresh in a process of its own, measured in this run (medians of %d):\n",
                kRepetitions);
    printLine("figure", "page", "floor", "ratio", "goal");
    printTimes("first open, 1,000 runs", page1, floor1, "page <= 60 ms");
    printTimes("first open, 10,000 runs", page10, floor10, "page <= 300 ms");
    printLine("10,000 runs over 1,000 runs", ratio(page10, page1), ratio(floor10, floor1), "", "page <= 12x");
    std::fflush(stdout);
    printPeak("peak above the page made, 1,000 runs", 1000, "");
    printPeak("peak above the page made, 10,000 runs", 10000, "page <= 60 MB");
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], kOpenOption) == 0) {
        return std::strcmp(argv[2], "page") == 0 ? openOnce<Page>(argv[3]) : openOnce<Floor>(argv[3]);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    try {
        Banks banks;
        g_banks = &banks;
        for (const int runs : kSizes) {
            for (const char* view : {"page", "floor"}) {
                benchmark::RegisterBenchmark((std::string("History/") + view).c_str(), BM_FirstOpen, view)
                    ->Arg(runs)
                    ->Unit(benchmark::kMillisecond)
                    ->UseManualTime()
                    ->Iterations(1)
                    ->Repetitions(kRepetitions)
                    ->ReportAggregatesOnly(true);
            }
        }
        Collector collector;
        benchmark::RunSpecifiedBenchmarks(&collector);
        printTable(collector);
        g_banks = nullptr;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_history: %s\n", e.what());
        g_banks = nullptr;
        return 1;
    }
    benchmark::Shutdown();
    return 0;
}
