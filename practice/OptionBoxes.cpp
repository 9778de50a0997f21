#include "practice/OptionBoxes.h"

#include "practice/RunRules.h"

#include <QCheckBox>
#include <QSignalBlocker>

QString ApplyOptionClick(const OptionBoxes& boxes, const QCheckBox* clicked, const QString& itemType)
{
    const bool single = RunRules::IsSingleChoice(itemType);
    std::array<bool, 6> ticked{};
    for (size_t i = 0; i < boxes.size(); ++i) {
        QCheckBox* box = boxes[i];
        if (single && box != clicked && box->isChecked()) {
            // Unticking the others must not count as clicks on them.
            const QSignalBlocker blocker(box);
            box->setChecked(false);
        }
        ticked[i] = box->isChecked();
    }
    return RunRules::ChoiceAnswer(ticked);
}
