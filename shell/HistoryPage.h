#pragma once

#include <QWidget>

#include <memory>

class QLineSeries;

namespace Ui {
class HistoryPage;
}

// The study page of the main window: the stored study history as a grid (one
// row per finished run, newest first) with the course and chapter of the
// chosen row, and the learning curve of the accuracy rate of every run. It
// also deletes the whole history.
class HistoryPage : public QWidget
{
    Q_OBJECT

public:
    explicit HistoryPage(QWidget* parent = nullptr);
    ~HistoryPage() override;

    // Reads the history anew and rebuilds grid and curve. Database errors raise.
    void Open();

public slots:
    void sbXXXQXClick();       // 学习曲线: rebuilds grid and curve, curve in front
    void SpeedButton25Click(); // 历史记录
    void sgXueXiLogClick();
    void SpeedButton26Click(); // 清除记录
    void cb3DClick();

private:
    void rebuild();
    void resetGrid();
    void clearChart();
    // The chart's look: 3D (depth and shading) while cb3D is ticked, else flat.
    void applyChartLook();
    void showRow(int row);

    std::unique_ptr<Ui::HistoryPage> m_ui;
    // The curve of the last rebuild; owned by the chart.
    QLineSeries* m_curve = nullptr;
};
