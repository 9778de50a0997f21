#pragma once

#include <QPixmap>
#include <QString>

#include <stdexcept>

// A file that should be there is not, or cannot be opened.
class EFileError : public std::runtime_error
{
public:
    explicit EFileError(const QString& message)
        : std::runtime_error(message.toStdString())
    {
    }
};

// A file that is there but holds no picture the program can read.
class EPictureError : public std::runtime_error
{
public:
    explicit EPictureError(const QString& message)
        : std::runtime_error(message.toStdString())
    {
    }
};

// Loads a picture file (bitmap, JPEG or PNG, told apart by content, not by
// name). Raises EFileError when the file is missing or unreadable and
// EPictureError when its content is no picture.
QPixmap LoadPicture(const QString& path);
