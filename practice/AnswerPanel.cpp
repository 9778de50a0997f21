#include "practice/AnswerPanel.h"

#include <QAbstractButton>
#include <QWidget>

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
