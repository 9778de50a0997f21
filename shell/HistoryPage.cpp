#include "shell/HistoryPage.h"

#include "ui_HistoryPage.h"

#include "platform/ui/ErrorGuard.h"
#include "practice/Fonts.h"
#include "shell/CurveDepth.h"
#include "shell/HistoryRows.h"
#include "shell/PageLook.h"
#include "store/DataModule.h"
#include "store/Globals.h"

#include <QCategoryAxis>
#include <QChart>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLineSeries>
#include <QSignalBlocker>
#include <QToolButton>
#include <QValueAxis>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <memory>

namespace {

const std::array<QString, 9> Headers = {
    QStringLiteral("成绩日期"),   QStringLiteral("正确题目数"), QStringLiteral("错误题目数"),
    QStringLiteral("未完成数量"), QStringLiteral("已完成数量"), QStringLiteral("耗用时间"),
    QStringLiteral("成绩得分"),   QStringLiteral("正确率"),     QStringLiteral("成绩所属"),
};
constexpr int DateColumnWidth = 125;
constexpr int ColumnWidth = 75;

const QColor Olive(128, 128, 0);

// The least distance between points, in pixels, at which each gets a marker.
constexpr double MinMarkedStep = 2.0;

// Writes over the cell's item where there is one: a rebuild then makes no
// item anew for a row the grid still has.
void SetCell(QTableWidget* grid, int row, int column, const QString& text)
{
    if (QTableWidgetItem* item = grid->item(row, column)) {
        item->setText(text);
    } else {
        grid->setItem(row, column, new QTableWidgetItem(text));
    }
}

// Every how many points the bottom axis is labelled when one label needs the
// room of `needed` points: the least of 1, 2, 5, 10, 20, 50... that leaves
// that room between any two labels, the first point's among them. Past the
// last point when none does: then only the first point is labelled.
qint64 LabelStride(double needed, int points)
{
    if (needed <= 1) {
        return 1;
    }
    for (qint64 decade = 1; decade <= points; decade *= 10) {
        for (const qint64 multiple : {1, 2, 5}) {
            const qint64 stride = multiple * decade;
            // The first point's label sits one point before the first multiple.
            if (stride - 1 >= needed && stride <= points) {
                return stride;
            }
        }
    }
    return qint64(points) + 1;
}

} // namespace

HistoryPage::HistoryPage(QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::HistoryPage>())
{
    m_ui->setupUi(this);

    m_ui->sgXueXiLog->setFont(PixelFont(SongTi, 12));
    m_ui->sgXueXiLog->horizontalHeader()->setHighlightSections(false);
    m_ui->sgXueXiLog->verticalHeader()->setDefaultSectionSize(22);
    for (QLabel* label : {m_ui->lblJJKeCheng, m_ui->lblJJZhangJie}) {
        label->setFont(PixelFont(SongTi, 19, true));
    }
    for (QToolButton* button : {m_ui->sbXXXQX, m_ui->SpeedButton25, m_ui->SpeedButton26}) {
        button->setStyleSheet(FramedButtonStyle());
    }

    // The view comes with a chart of its own (and keeps owning it): that one is set up.
    QChart* chart = m_ui->Chart->chart();
    chart->setTitle(QStringLiteral("学习进度曲线图"));
    chart->setTitleFont(PixelFont(HeiTi, 29, true));
    chart->setTitleBrush(Olive);
    // The curve is the only thing drawn; it needs no legend.
    chart->legend()->hide();
    m_ui->Chart->setRenderHint(QPainter::Antialiasing);
    applyChartLook();

    connect(m_ui->sbXXXQX, &QToolButton::clicked, this, &HistoryPage::sbXXXQXClick);
    connect(m_ui->SpeedButton25, &QToolButton::clicked, this, &HistoryPage::SpeedButton25Click);
    connect(m_ui->SpeedButton26, &QToolButton::clicked, this, &HistoryPage::SpeedButton26Click);
    connect(m_ui->cb3D, &QCheckBox::clicked, this, &HistoryPage::cb3DClick);
    // Mouse, keyboard and code all move the selected row.
    connect(m_ui->sgXueXiLog, &QTableWidget::currentCellChanged, this, &HistoryPage::sgXueXiLogClick);
    connect(m_ui->sgXueXiLog, &QTableWidget::cellClicked, this, &HistoryPage::sgXueXiLogClick);
    connect(chart, &QChart::plotAreaChanged, this, &HistoryPage::fitToPlotWidth);

    resetGrid(0);
}

HistoryPage::~HistoryPage() = default;

void HistoryPage::Open()
{
    DataModuleMain->GetXueXiLog();
    m_ui->sbXXXQX->click();
}

// ----------------------------------------------------------------- handlers

void HistoryPage::sbXXXQXClick()
{
    ErrorGuard::Run(this, [this] { rebuild(); });
}

void HistoryPage::SpeedButton25Click()
{
    ErrorGuard::Run(this, [this] {
        m_ui->sgXueXiLog->setCurrentCell(0, 0);
        m_ui->HistoryViews->setCurrentWidget(m_ui->PanelsgXueXiLog);
        if (!XueXiLogList.IsEmpty()) {
            showRow(0);
        }
    });
}

void HistoryPage::sgXueXiLogClick()
{
    ErrorGuard::Run(this, [this] {
        const int row = m_ui->sgXueXiLog->currentRow();
        if (row >= 0 && row < XueXiLogList.Count()) {
            showRow(row);
        }
    });
}

void HistoryPage::SpeedButton26Click()
{
    ErrorGuard::Run(this, [this] {
        DataModuleMain->DeleteXueXiLog();
        XueXiLogList.Clear();
        m_ui->sbXXXQX->click();
    });
}

void HistoryPage::cb3DClick()
{
    ErrorGuard::Run(this, [this] { applyChartLook(); });
}

// ----------------------------------------------------------------- grid and curve

void HistoryPage::showRow(int row)
{
    const TXueXiLog* log = XueXiLogList.Objects(row);
    m_ui->lblJJKeCheng->setText(log->T_KeCheng);
    m_ui->lblJJZhangJie->setText(log->T_ZhangJie);
}

void HistoryPage::resetGrid(int rows)
{
    QTableWidget* grid = m_ui->sgXueXiLog;
    const QSignalBlocker blocker(grid);
    grid->setColumnCount(static_cast<int>(Headers.size()));
    for (int column = 0; column < grid->columnCount(); ++column) {
        grid->setHorizontalHeaderItem(column, new QTableWidgetItem(Headers[static_cast<std::size_t>(column)]));
        grid->setColumnWidth(column, column == 0 ? DateColumnWidth : ColumnWidth);
    }
    // The cells are written over in place, so the grid keeps its selected row
    // (and the labels what they show) until a row is chosen again.
    grid->setRowCount(std::max(rows, 1));
    if (rows == 0) {
        for (int column = 0; column < grid->columnCount(); ++column) {
            SetCell(grid, 0, column, QString());
        }
    }
}

void HistoryPage::clearChart()
{
    QChart* chart = m_ui->Chart->chart();
    // The depth paints from the curve: it goes first.
    delete m_depth;
    m_depth = nullptr;
    chart->removeAllSeries();
    m_curve = nullptr;
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
    m_bottom = nullptr;
    m_labelStride = 0;
}

void HistoryPage::rebuild()
{
    clearChart();
    m_ui->HistoryViews->setCurrentWidget(m_ui->PanelQuXian);

    QTableWidget* grid = m_ui->sgXueXiLog;
    const QSignalBlocker blocker(grid);
    const int count = XueXiLogList.Count();
    resetGrid(count);
    if (count == 0) {
        applyChartLook();
        return;
    }

    QList<QPointF> points;
    points.reserve(count);
    {
        // The grid's model would announce every cell written to the view, its
        // headers and the grid's cell signals, which on a long history costs
        // about as much as making the cells. Nothing needs to hear it: the
        // rows were announced above, and the grid, behind the curve from the
        // start of the rebuild, draws its cells afresh once it is shown.
        const QSignalBlocker cellsQuiet(grid->model());
        for (int row = 0; row < count; ++row) {
            const TXueXiLog& log = *XueXiLogList.Objects(row);
            const HistoryCells cells = RowCells(log);
            for (int column = 0; column < grid->columnCount(); ++column) {
                SetCell(grid, row, column, cells[static_cast<std::size_t>(column)]);
            }
            // Runs sit at equal steps 1, 2, 3... labelled with their row number.
            points.append(QPointF(row + 1, AccuracyRate(log.T_true, log.T_false)));
        }
    }

    QChart* chart = m_ui->Chart->chart();
    m_bottom = new QCategoryAxis;
    m_bottom->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    m_bottom->setGridLineVisible(false);
    chart->addAxis(m_bottom, Qt::AlignBottom);
    auto* left = new QValueAxis;
    left->setRange(0, 100);
    left->setTickCount(11);
    left->setLabelFormat(QStringLiteral("%d"));
    left->setTitleText(QStringLiteral("正确率%"));
    chart->addAxis(left, Qt::AlignLeft);

    auto curve = std::make_unique<QLineSeries>();
    curve->replace(points);
    curve->setColor(Qt::red);
    curve->setPen(QPen(Qt::red, 2));
    m_curve = curve.release();
    chart->addSeries(m_curve);
    m_curve->attachAxis(m_bottom);
    m_curve->attachAxis(left);
    fitToPlotWidth();
    applyChartLook();
    m_ui->HistoryViews->setCurrentWidget(m_ui->PanelQuXian);
}

void HistoryPage::fitToPlotWidth()
{
    if (!m_curve || !m_bottom) {
        return;
    }
    const int count = static_cast<int>(m_curve->count());
    // Before the chart is first laid out its plot area is empty; the view's
    // width stands in until then.
    const QRectF plot = m_ui->Chart->chart()->plotArea();
    const double width = plot.width() > 0 ? plot.width() : m_ui->Chart->width();
    const QFontMetricsF metrics(m_bottom->labelsFont());
    // The widest label is the last one; neighbours keep two digits apart.
    const double room =
        metrics.horizontalAdvance(QString::number(count)) + 2 * metrics.horizontalAdvance(QLatin1Char('0'));
    // Markers where the points stand apart; on a denser curve they would only
    // thicken the line.
    m_curve->setPointsVisible(width / count >= MinMarkedStep);
    const qint64 stride = LabelStride(room * count / width, count);
    if (stride == m_labelStride) {
        return;
    }
    m_labelStride = stride;
    for (const QString& label : m_bottom->categoriesLabels()) {
        m_bottom->remove(label);
    }
    // The first point (the newest run) and every multiple of the stride.
    m_bottom->append(QStringLiteral("1"), 1);
    for (qint64 point = stride; point <= count; point += stride) {
        if (point > 1) {
            m_bottom->append(QString::number(point), static_cast<qreal>(point));
        }
    }
    m_bottom->setStartValue(0.5);
    m_bottom->setRange(0.5, count + 0.5);
}

void HistoryPage::applyChartLook()
{
    QChart* chart = m_ui->Chart->chart();
    delete m_depth;
    m_depth = nullptr;

    const bool depth = m_ui->cb3D->isChecked();
    chart->setDropShadowEnabled(depth);
    chart->setBackgroundBrush(depth ? QBrush(VerticalShade(QColor(250, 251, 253), QColor(226, 232, 240)))
                                    : QBrush(Qt::white));
    chart->setPlotAreaBackgroundVisible(depth);
    chart->setPlotAreaBackgroundBrush(VerticalShade(QColor(214, 224, 238), QColor(250, 251, 253)));
    if (depth && m_curve) {
        m_depth = new CurveDepth(chart, m_curve);
    }
}
