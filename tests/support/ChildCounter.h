#pragma once

#include <QEvent>
#include <QObject>

// Counts the children a widget gains while it is installed as the widget's
// event filter: how many controls a handler made.
class ChildCounter : public QObject
{
public:
    int added = 0;

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ChildAdded) {
            ++added;
        }
        return false;
    }
};
