#pragma once

class QAbstractButton;
class QWidget;

// The answer toggle of a run window: hides the answer panel when it is shown
// and shows it when hidden, captioning the toggle "显示答案" or "隐藏答案" to
// match. Decides by isHidden, as the window itself may be hidden between runs.
void ToggleAnswerPanel(QWidget* panel, QAbstractButton* toggle);
