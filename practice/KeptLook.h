#pragma once

#include <QFont>
#include <QList>
#include <QPointer>
#include <QString>

#include <utility>
#include <vector>

class QLabel;
class QWidget;

// The fonts of some controls and the texts of some labels as they are now,
// put back by Restore: what a start changes in a run window before its run
// has loaded, kept for a start whose load fails.
class KeptLook
{
public:
    KeptLook(const QList<QWidget*>& fonts, const QList<QLabel*>& texts);

    void Restore() const;

private:
    std::vector<std::pair<QPointer<QWidget>, QFont>> m_fonts;
    std::vector<std::pair<QPointer<QLabel>, QString>> m_texts;
};
