#pragma once

#include <QFrame>
#include <QString>

class QLabel;

// What the two kinds of part editor of a calculation question share: the
// part's letter, its number caption at the left, the hidden label holding the
// ItemList index of the entry the panel answers, the highlight of the current
// part, and the switch that keeps the program's own filling from counting as
// the candidate's change.
class PartPanel : public QFrame
{
    Q_OBJECT

public:
    // The part's letter, 'A' to 'F'.
    QChar Letter() const { return m_letter; }

    // The ItemList index of the entry this panel answers; -1 when none is set.
    void SetIndex(int index);
    int Index() const;

    // The part number caption, such as "61-2".
    void SetNumber(const QString& number);
    QString Number() const;

    // The current part: sky blue with a bold number; otherwise white, regular.
    void SetHighlighted(bool highlighted);
    bool IsHighlighted() const { return m_highlighted; }

    // While detached, nothing done to the panel raises its change signals;
    // the display detaches the panels while it fills them.
    void SetEventsAttached(bool attached) { m_attached = attached; }
    bool EventsAttached() const { return m_attached; }

signals:
    // The candidate changed the part's answer (never raised while detached).
    void AnswerChanged();

protected:
    // numberName and indexName are the object names of the number caption and
    // of the hidden index label; indexCaption is the index label's first caption.
    PartPanel(QChar letter, const QString& objectName, const QString& numberName, const QString& indexName,
              const QString& indexCaption, QWidget* parent);

    // The number caption, to be placed by the derived panel's layout.
    QLabel* NumberLabel() const { return m_number; }

    // Raises AnswerChanged when attached; the handlers of the candidate's
    // edits and clicks end here.
    void ReportChange();

private:
    QChar m_letter;
    QLabel* m_number;
    QLabel* m_index;
    bool m_highlighted = false;
    bool m_attached = true;
};
