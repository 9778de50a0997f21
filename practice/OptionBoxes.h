#pragma once

#include <QString>

#include <array>

class QCheckBox;
class TItem;

// The six option boxes A..F of a run window and what a click on one of them
// does to the others.
using OptionBoxes = std::array<QCheckBox*, 6>;

// After a click on one of the option boxes: for a single-choice question
// every other box is unticked, without raising their click handlers. Returns
// the answer the boxes now give (letters in the order A..F).
QString ApplyOptionClick(const OptionBoxes& boxes, const QCheckBox* clicked, const QString& itemType);

// Shows an entry's options in the boxes without it counting as an answer (the
// boxes raise no signal meanwhile). Every box is hidden and unticked; then,
// with withOptions, each option whose trimmed text is neither empty nor "-"
// gets its box shown, captioned with its letter, "、" and the untrimmed text,
// and ticked when the entry's answer holds its letter. Options E and F are
// shown like the others.
void FillOptionBoxes(const OptionBoxes& boxes, const TItem& item, bool withOptions);
