#pragma once

#include <QCheckBox>

// A check box whose caption wraps onto as many lines as the width allows, so
// that a long option text is read in full instead of being cut off. Its height
// follows its width (heightForWidth), and a click anywhere on the caption
// toggles it, as on an ordinary check box.
class WrapCheckBox : public QCheckBox
{
    Q_OBJECT

public:
    explicit WrapCheckBox(QWidget* parent = nullptr);
    explicit WrapCheckBox(const QString& text, QWidget* parent = nullptr);

    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool hitButton(const QPoint& pos) const override;
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Where the indicator and the caption go within a widget of the given width.
    struct Geometry
    {
        QRect indicator;
        QRect text;
    };
    Geometry layoutFor(int width) const;
    int indicatorWidth() const;
    int indicatorHeight() const;
    int spacing() const;
};
