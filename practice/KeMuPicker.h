#pragma once

#include "store/Records.h"
#include "store/StringList.h"

#include <QFrame>
#include <QLineEdit>
#include <QPointer>

class QLabel;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

// The account-subject picker (pnlKeMu): a tree of parent and child subjects
// from which the candidate puts a subject into an entry row's subject edit.
// A row's "..." opens it for that row's edit; OK or a double click on a
// subject writes it and closes the picker, Cancel closes it. The target edit
// is held as a guarded pointer: an edit that has been deleted, or that is no
// longer shown (its row removed, its part put away), receives nothing.
class KeMuPicker : public QFrame
{
    Q_OBJECT

public:
    explicit KeMuPicker(QWidget* parent = nullptr);

    // Builds the tree from the subject pairs in list order. Consecutive pairs
    // of one parent share its node; a parent name seen again after others
    // joins the last node of that name in display order, at whatever level
    // (so a parent named like a child subject nests below it).
    void Rebuild(const TStringList<TKeMu>& keMuList);

    // Shows the picker in front for target, with every node collapsed and
    // nothing selected.
    void Open(QLineEdit* target);
    // Hides the picker; it then has no target.
    void Close();

    // The edit the picker fills, or null.
    QLineEdit* Target() const { return m_target; }

public slots:
    // OK: a subject without children is written, a node further down than
    // the second level as "parent-subject"; a node with children asks for
    // one of them.
    void sbOKClick();
    // A double click writes the selected subject without children, its own
    // name only.
    void tvKeMuDblClick();
    void sbCancelClick();

signals:
    // A subject has been written into target, whose part is to be saved.
    void SubjectChosen(QLineEdit* target);

private:
    // Writes text into the target when it can still take it, then closes.
    void choose(const QString& text);

    QTreeWidget* m_tree;
    QLabel* m_editName;
    QToolButton* m_ok;
    QToolButton* m_cancel;
    QPointer<QLineEdit> m_target;
};
