#include "practice/Fonts.h"

#include <QColor>
#include <QPalette>
#include <QWidget>

QFont PixelFont(int pixelSize, bool bold)
{
    QFont font;
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QFont PixelFont(const QString& family, int pixelSize, bool bold)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QFont BoldFont()
{
    QFont font;
    font.setBold(true);
    return font;
}

void SetTextColor(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

void SetPointSize(const QList<QWidget*>& widgets, int size)
{
    for (QWidget* widget : widgets) {
        QFont font = widget->font();
        font.setPointSize(size);
        widget->setFont(font);
    }
}
