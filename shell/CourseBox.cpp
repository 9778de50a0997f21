#include "shell/CourseBox.h"

#include "store/DataModule.h"
#include "store/Globals.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace CourseBox {

void Fill(QComboBox* box)
{
    DataModuleMain->GetKeChengInfo();
    const QSignalBlocker blocker(box);
    box->clear();
    for (int i = 0; i < KeChengList.Count(); ++i) {
        box->addItem(KeChengList.Objects(i)->KeChengName);
    }
    box->setCurrentIndex(KeChengList.IsEmpty() ? -1 : 0);
}

const TKeCheng* Chosen(const QComboBox* box)
{
    const int index = box->currentIndex();
    return index >= 0 && index < KeChengList.Count() ? KeChengList.Objects(index) : nullptr;
}

} // namespace CourseBox
