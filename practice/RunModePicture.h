#pragma once

#include "practice/RunRules.h"

#include <QString>

class QLabel;

// The picture that tells a review run's mode, from the image folder: "r_1.bmp"
// for view, "r_2_1.bmp"/"r_2_2.bmp" for error and "r_3_1.bmp"/"r_3_2.bmp" for
// notfinish (practice/exam window), "r_4.bmp" for new. Other modes have none:
// the empty text.
QString RunModePictureFile(const QString& mode, RunRules::RunWindow window);

// Clears picture, then shows the mode's picture in it. A missing or unreadable
// file raises (EFileError, EPictureError) with the picture left empty.
void ShowRunModePicture(QLabel* picture, const QString& mode, RunRules::RunWindow window);
