#pragma once

class QComboBox;
class TKeCheng;

// The course drop-down list of a set-up page.
namespace CourseBox {

// Reads the course list into KeChengList and shows its names in box, in list
// order, the first selected. Filling raises no change of box: the caller runs
// its change handler once afterwards. A read the bank refuses raises before
// the box is touched, so the box keeps its names and choice, which the
// course list, kept too, still holds. The box is narrower than a long course
// name, so its open list is made wide enough for the longest one, and the
// chosen name is shown whole as the box's tool tip.
void Fill(QComboBox* box);

// The course chosen in box: found by its position, so that each of two
// courses of one name is reachable. Null when none is chosen.
const TKeCheng* Chosen(const QComboBox* box);

} // namespace CourseBox
