#pragma once

#include <QPushButton>

// A flat push button with its caption left-aligned margin pixels from its
// edges. A caption that does not fit is drawn cut short with "…" instead of
// clipped mid-character; text() keeps the whole caption and the tooltip shows it.
class ElidedButton : public QPushButton
{
    Q_OBJECT

public:
    ElidedButton(const QString& text, int margin, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_margin;
};
