#include "practice/AnswerPanel.h"

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>

#include <algorithm>

void ToggleAnswerPanel(QWidget* panel, QAbstractButton* toggle)
{
    if (!panel->isHidden()) {
        panel->hide();
        toggle->setText(QStringLiteral("显示答案"));
    } else {
        panel->show();
        toggle->setText(QStringLiteral("隐藏答案"));
    }
}

int FitAnswerLabel(QLabel* answer, int top, int width, int maxExtra)
{
    const int oneLine = answer->heightForWidth(QWIDGETSIZE_MAX); // the text unwrapped
    const int lines = std::max(oneLine, answer->heightForWidth(width));
    answer->setGeometry(answer->x(), top, width, lines);
    return std::clamp(lines - oneLine, 0, std::max(0, maxExtra));
}
