#pragma once

#include <QString>

#include <array>

class QCheckBox;

// The six option boxes A..F of a run window and what a click on one of them
// does to the others.
using OptionBoxes = std::array<QCheckBox*, 6>;

// After a click on one of the option boxes: for a single-choice question
// every other box is unticked, without raising their click handlers. Returns
// the answer the boxes now give (letters in the order A..F).
QString ApplyOptionClick(const OptionBoxes& boxes, const QCheckBox* clicked, const QString& itemType);
