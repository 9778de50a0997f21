#pragma once

#include "practice/PartPanel.h"

#include <QString>

class QLineEdit;

// The editor of one amount part (pnl2A .. pnl2F): one amount edit labelled
// "计算金额：". Its controls are named with the prefix "p2lA_" .. "p2lF_",
// except the number caption pnl2A_No .. pnl2F_No. While attached, every
// keystroke raises AnswerChanged; setting the text from the program does not.
class AmountPartEditor : public PartPanel
{
    Q_OBJECT

public:
    // letter is 'A' to 'F'.
    explicit AmountPartEditor(QChar letter, QWidget* parent = nullptr);

    // The part prefix of the control names, "p2lA_" .. "p2lF_".
    QString Prefix() const;

    void SetText(const QString& amount);
    QString Text() const;

private:
    QLineEdit* m_amount;
};
