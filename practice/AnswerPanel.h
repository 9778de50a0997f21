#pragma once

class QAbstractButton;
class QLabel;
class QWidget;

// The answer toggle of a run window: hides the answer panel when it is shown
// and shows it when hidden, captioning the toggle "显示答案" or "隐藏答案" to
// match. Decides by isHidden, as the window itself may be hidden between runs.
void ToggleAnswerPanel(QWidget* panel, QAbstractButton* toggle);

// Places the standard-answer label at top with the given width, as tall as
// its wrapped lines need, and returns how much taller than one line that is
// (at most maxExtra): the answer panel grows by this much, so that a long
// answer (a calculation question's entries) is read whole.
int FitAnswerLabel(QLabel* answer, int top, int width, int maxExtra);
