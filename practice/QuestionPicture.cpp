#include "practice/QuestionPicture.h"

#include "platform/ui/Picture.h"
#include "store/Globals.h"

#include <QFileInfo>
#include <QLabel>
#include <QScrollArea>

#include <algorithm>

namespace {

// A name made only of blanks and control characters names no picture.
bool NamesNoPicture(const QString& itemPic)
{
    return std::all_of(itemPic.begin(), itemPic.end(),
                       [](QChar c) { return c.isSpace() || c.category() == QChar::Other_Control; });
}

} // namespace

QPixmap ReadQuestionPicture(const QString& itemPic)
{
    if (NamesNoPicture(itemPic)) {
        return {};
    }
    const QString path = AppPath(QStringLiteral("Data"), itemPic);
    if (!QFileInfo::exists(path)) {
        return {};
    }
    try {
        return LoadPicture(path);
    } catch (const EPictureError&) {
    } catch (const EFileError&) {
    }
    return {};
}

void ShowQuestionPicture(const QPixmap& picture, QWidget* text, QScrollArea* pictureBox, QLabel* image)
{
    pictureBox->hide();
    pictureBox->lower();
    text->show();
    if (picture.isNull()) {
        return;
    }
    image->setPixmap(picture);
    image->adjustSize();
    pictureBox->raise();
    pictureBox->show();
    text->hide();
}
