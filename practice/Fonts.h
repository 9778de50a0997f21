#pragma once

#include <QFont>
#include <QList>
#include <QString>

class QColor;
class QWidget;

// The fonts of the program's windows: 宋体 and 黑体 are shown with their Noto CJK
// counterparts, at the pixel sizes the windows were drawn for.
inline const QString SongTi = QStringLiteral("Noto Serif CJK SC");
inline const QString HeiTi = QStringLiteral("Noto Sans CJK SC");

// A font of the given pixel size and weight; the family comes from the
// widget it is set on.
QFont PixelFont(int pixelSize, bool bold = false);
// The same in the given family (SongTi, HeiTi).
QFont PixelFont(const QString& family, int pixelSize, bool bold = false);
QFont BoldFont();

// The caption colour of a label.
void SetTextColor(QWidget* widget, const QColor& color);

// The font size (in points, as the main window's font-size fields give it) of
// the controls that show a question, its options, answer and explanation.
void SetPointSize(const QList<QWidget*>& widgets, int size);
