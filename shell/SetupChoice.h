#pragma once

#include "shell/ChapterButtonList.h"
#include "store/Records.h"

#include <QMetaObject>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

class QAbstractButton;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class QWidget;
struct RunContract;

// What a set-up page offers first: a course, then one of its chapters (the
// practice page) or papers (the exam page), and what each choice writes to
// the run window and shows on the page.
class SetupChoice
{
public:
    struct Controls
    {
        QComboBox* courses = nullptr;
        // The widget and layout that hold the entry buttons, and the start of
        // the buttons' names.
        QWidget* entryArea = nullptr;
        QVBoxLayout* entryLayout = nullptr;
        QString entryPrefix;
        // The page's right-hand stack and the group that shows the choice:
        // every choice brings that group back to the front.
        QStackedWidget* area = nullptr;
        QWidget* home = nullptr;
        // The name of the chosen entry, or noChoice while none is chosen.
        QLabel* chosenName = nullptr;
        QString noChoice;
        // The start, enabled once an entry is chosen.
        QAbstractButton* start = nullptr;
        // What the analysis category is called in the chosen course: the
        // count row's caption and, where the page has one, the tick's.
        QLabel* analysisCaption = nullptr;
        QAbstractButton* analysisTick = nullptr;
        // Shows the page's counts as they stand while no entry is chosen:
        // every count label and whatever the counts set (count fields, the
        // counts a start takes) back to zero.
        std::function<void()> clearCounts;
    };

    // entryKind: the KeChengType of the entries (chapters or papers); run:
    // the page's run window; each entry button clicks page's entryClicked,
    // which hands its sender to ChooseEntry.
    template <class Page>
    SetupChoice(const Controls& controls, const QString& entryKind, std::function<RunContract&()> run, Page* page,
                void (Page::*entryClicked)())
        : SetupChoice(controls, entryKind, std::move(run))
    {
        m_fillEntries = [this, page, entryClicked] { m_entries.Fill(page, entryClicked); };
    }
    ~SetupChoice();
    SetupChoice(const SetupChoice&) = delete;
    SetupChoice& operator=(const SetupChoice&) = delete;

    // The page's opening: the home group in front, no entry chosen and no
    // counts, then the course list read into the box (which raises no
    // change: the page runs its change handler next). A read the bank
    // refuses leaves the box and the entry buttons as they were, each still
    // to be chosen.
    void Open();
    // A course change: for the chosen course, the analysis captions, no
    // entry chosen, the course written to the run window and the buttons of
    // its entries. A refused read of the entries leaves no buttons at all.
    void ChangeCourse();
    // The user's pick of a course in the box, which comes after the change
    // the pick made, if it made one. Picking the course shown again reads its
    // entries again only when the bank refused the last read of them (the
    // natural way to try again); any other pick has been read by the change.
    void PickCourse();
    // An entry button's click: counted reads and shows the entry's counts
    // (given the course's id), then the entry is written to the run window,
    // shown as chosen and the start enabled. Should counted raise, the page
    // is left with no entry chosen, no counts and the start disabled.
    // Nothing happens for any other sender or while no course is chosen.
    void ChooseEntry(const QObject* button,
                     const std::function<void(const QString& courseId, const TZhangJie& entry)>& counted);

    // The entry buttons in list order.
    const std::vector<QPushButton*>& Buttons() const { return m_entries.Buttons(); }

private:
    SetupChoice(const Controls& controls, const QString& entryKind, std::function<RunContract&()> run);

    void forgetEntry();

    Controls m_controls;
    QString m_entryKind;
    std::function<RunContract&()> m_run;
    ChapterButtonList m_entries;
    std::function<void()> m_fillEntries;
    // The bank refused the last read of the shown course's entries.
    bool m_entriesRefused = false;
    // The box's index changed since the last pick: the pick to come is the
    // one that changed it, and the change handler has read its course.
    bool m_changedBeforePick = false;
    QMetaObject::Connection m_indexWatch;
};
