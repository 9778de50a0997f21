#pragma once

#include <QPixmap>
#include <QString>

class QLabel;
class QScrollArea;
class QWidget;

// A question may be shown by a picture from the Data folder in place of its
// text. The picture is read before any control changes, so that a file that
// cannot be read leaves nothing half shown.

// The picture an entry names (ItemPic), or a null picture when it names none,
// its file is missing or the file holds no readable picture: the question is
// then shown by its text.
QPixmap ReadQuestionPicture(const QString& itemPic);

// Shows the question by picture when it is not null (the picture box in
// front, the text hidden), else by its text (the picture box hidden behind).
void ShowQuestionPicture(const QPixmap& picture, QWidget* text, QScrollArea* pictureBox, QLabel* image);
