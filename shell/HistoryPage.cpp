#include "shell/HistoryPage.h"

#include "ui_HistoryPage.h"

#include "platform/ui/ErrorGuard.h"
#include "practice/Fonts.h"
#include "shell/HistoryRows.h"
#include "shell/PageLook.h"
#include "store/DataModule.h"
#include "store/Globals.h"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QHeaderView>
#include <QLineSeries>
#include <QSignalBlocker>
#include <QToolButton>
#include <QValueAxis>

#include <array>
#include <vector>
#include <memory>

namespace {


const std::array<QString, 9> Headers = {
    QStringLiteral("成绩日期"), QStringLiteral("正确题目数"), QStringLiteral("错误题目数"),
    QStringLiteral("未完成数量"), QStringLiteral("已完成数量"), QStringLiteral("耗用时间"),
    QStringLiteral("成绩得分"), QStringLiteral("正确率"), QStringLiteral("成绩所属"),
};
constexpr int DateColumnWidth = 125;
constexpr int ColumnWidth = 75;

const QColor Olive(128, 128, 0);

// The depth of the 3D look: how far the curve's ribbon reaches back and up,
// in rate points and in steps of the bottom axis per run shown.
constexpr double DepthRise = 6.0;
constexpr double DepthRunPerStep = 0.012;

QLinearGradient VerticalShade(const QColor& top, const QColor& bottom)
{
    QLinearGradient shade(0, 0, 0, 1);
    shade.setCoordinateMode(QGradient::ObjectBoundingMode);
    shade.setColorAt(0, top);
    shade.setColorAt(1, bottom);
    return shade;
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

    resetGrid();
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

void HistoryPage::resetGrid()
{
    QTableWidget* grid = m_ui->sgXueXiLog;
    const QSignalBlocker blocker(grid);
    grid->clear();
    grid->setColumnCount(static_cast<int>(Headers.size()));
    grid->setRowCount(1);
    for (int column = 0; column < grid->columnCount(); ++column) {
        grid->setHorizontalHeaderItem(column, new QTableWidgetItem(Headers[static_cast<std::size_t>(column)]));
        grid->setColumnWidth(column, column == 0 ? DateColumnWidth : ColumnWidth);
    }
}

void HistoryPage::clearChart()
{
    QChart* chart = m_ui->Chart->chart();
    chart->removeAllSeries();
    m_curve = nullptr;
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
}

void HistoryPage::rebuild()
{
    clearChart();
    m_ui->HistoryViews->setCurrentWidget(m_ui->PanelQuXian);
    resetGrid();
    const int count = XueXiLogList.Count();
    if (count == 0) {
        applyChartLook();
        return;
    }

    QTableWidget* grid = m_ui->sgXueXiLog;
    const QSignalBlocker blocker(grid);
    grid->setRowCount(count);
    auto curve = std::make_unique<QLineSeries>();
    auto* bottom = new QCategoryAxis;
    for (int row = 0; row < count; ++row) {
        const TXueXiLog* log = XueXiLogList.Objects(row);
        const int rate = AccuracyRate(log->T_true, log->T_false);
        const QString cells[] = {RunDateText(log->T_ID), log->T_true, log->T_false, log->T_notdo, log->T_havdo,
                                 log->T_time, log->T_score, QString::number(rate) + QLatin1Char('%'), log->T_type};
        for (int column = 0; column < grid->columnCount(); ++column) {
            grid->setItem(row, column, new QTableWidgetItem(cells[column]));
        }
        // Runs sit at equal steps 1, 2, 3... labelled with their row number.
        curve->append(row + 1, rate);
        bottom->append(QString::number(row + 1), row + 1);
    }

    QChart* chart = m_ui->Chart->chart();
    bottom->setStartValue(0.5);
    bottom->setRange(0.5, count + 0.5);
    bottom->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    bottom->setGridLineVisible(false);
    chart->addAxis(bottom, Qt::AlignBottom);
    auto* left = new QValueAxis;
    left->setRange(0, 100);
    left->setTickCount(11);
    left->setLabelFormat(QStringLiteral("%d"));
    left->setTitleText(QStringLiteral("正确率%"));
    chart->addAxis(left, Qt::AlignLeft);

    curve->setColor(Qt::red);
    curve->setPen(QPen(Qt::red, 2));
    curve->setPointsVisible(true);
    m_curve = curve.release();
    chart->addSeries(m_curve);
    m_curve->attachAxis(bottom);
    m_curve->attachAxis(left);
    applyChartLook();
    m_ui->HistoryViews->setCurrentWidget(m_ui->PanelQuXian);
}

void HistoryPage::applyChartLook()
{
    QChart* chart = m_ui->Chart->chart();
    // The bands of the 3D look are made anew from the curve each time.
    for (QAbstractSeries* series : chart->series()) {
        if (series->type() == QAbstractSeries::SeriesTypeArea) {
            chart->removeSeries(series);
            delete series;
        }
    }

    const bool depth = m_ui->cb3D->isChecked();
    chart->setDropShadowEnabled(depth);
    chart->setBackgroundBrush(depth ? QBrush(VerticalShade(QColor(250, 251, 253), QColor(226, 232, 240)))
                                    : QBrush(Qt::white));
    chart->setPlotAreaBackgroundVisible(depth);
    chart->setPlotAreaBackgroundBrush(VerticalShade(QColor(214, 224, 238), QColor(250, 251, 253)));
    if (!depth || !m_curve || m_curve->count() == 0) {
        return;
    }

    // Each step of the curve becomes a band reaching back and up, shaded as if
    // lit from above: rising steps lighter, falling ones darker. One band per
    // step, so that the bands of a zigzag never cut holes in each other.
    const double run = DepthRunPerStep * (m_curve->count() + 1);
    const QList<QPointF> points = m_curve->points();
    std::vector<std::unique_ptr<QAreaSeries>> bands;
    for (qsizetype i = 0; i + 1 < points.size(); ++i) {
        auto band = std::make_unique<QAreaSeries>();
        auto* front = new QLineSeries(band.get());
        auto* back = new QLineSeries(band.get());
        for (const QPointF& point : {points[i], points[i + 1]}) {
            front->append(point);
            back->append(point.x() + run, point.y() + DepthRise);
        }
        band->setUpperSeries(back);
        band->setLowerSeries(front);
        const bool rising = points[i + 1].y() >= points[i].y();
        band->setBrush(rising ? VerticalShade(QColor(255, 190, 190), QColor(226, 86, 86))
                              : VerticalShade(QColor(214, 70, 70), QColor(150, 16, 16)));
        band->setPen(QPen(QColor(140, 0, 0), 1));
        bands.push_back(std::move(band));
    }

    // Series are drawn in the order they were added: the ribbon goes behind the curve.
    const QList<QAbstractAxis*> axes = m_curve->attachedAxes();
    chart->removeSeries(m_curve);
    for (auto& band : bands) {
        QAreaSeries* added = band.release();
        chart->addSeries(added);
        for (QAbstractAxis* axis : axes) {
            added->attachAxis(axis);
        }
    }
    chart->addSeries(m_curve);
    for (QAbstractAxis* axis : axes) {
        m_curve->attachAxis(axis);
    }
}
