#include "shell/SetupChoice.h"

#include "practice/rules/RunContract.h"
#include "shell/CourseBox.h"
#include "store/DataModule.h"
#include "store/Globals.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QStackedWidget>

#include <utility>

SetupChoice::SetupChoice(const Controls& controls, const QString& entryKind, std::function<RunContract&()> run)
    : m_controls(controls)
    , m_entryKind(entryKind)
    , m_run(std::move(run))
    , m_entries(controls.entryArea, controls.entryLayout, controls.entryPrefix)
{
    // Chapter and paper names come from the bank: shown as they stand.
    m_controls.chosenName->setTextFormat(Qt::PlainText);
    // A user's pick raises the change (when it changes the index) and then
    // the pick itself, one right after the other.
    m_indexWatch = QObject::connect(m_controls.courses, &QComboBox::currentIndexChanged, m_controls.courses,
                                    [this] { m_changedBeforePick = true; });
}

SetupChoice::~SetupChoice()
{
    // The box belongs to the page and outlives this.
    QObject::disconnect(m_indexWatch);
}

void SetupChoice::forgetEntry()
{
    m_controls.chosenName->setText(m_controls.noChoice);
    m_controls.start->setEnabled(false);
}

void SetupChoice::Open()
{
    // Before anything is read: a refused read leaves the page's choice in
    // front, not the result of a run before.
    m_controls.area->setCurrentWidget(m_controls.home);
    forgetEntry();
    m_controls.clearCounts();
    CourseBox::Fill(m_controls.courses);
}

void SetupChoice::ChangeCourse()
{
    m_controls.area->setCurrentWidget(m_controls.home);
    const TKeCheng* chosen = CourseBox::Chosen(m_controls.courses);
    if (!chosen) {
        return;
    }
    const TKeCheng course = *chosen;

    // The two courses known by their names call the category by their own
    // kind of analysis; any other course keeps the captions shown before.
    const QString prefix = course.KeChengName.left(4);
    if (prefix == QStringLiteral("会计基础")) {
        m_controls.analysisCaption->setText(QStringLiteral("计算分析题："));
        if (m_controls.analysisTick) {
            m_controls.analysisTick->setText(QStringLiteral("计算题："));
        }
    } else if (prefix == QStringLiteral("财经法规")) {
        m_controls.analysisCaption->setText(QStringLiteral("案例分析题："));
        if (m_controls.analysisTick) {
            m_controls.analysisTick->setText(QStringLiteral("案例题："));
        }
    }

    // Counts shown stay until an entry is chosen; the start waits for one.
    forgetEntry();
    RunContract& run = m_run();
    run.KeChengID = course.KeChengID;
    run.KeChengName = course.KeChengName;

    // The old course's buttons go before the read: should the bank refuse
    // it, none of them stays under the new course.
    m_entries.Clear();
    m_entriesRefused = true;
    DataModuleMain->GetZhangJIe(course.KeChengID, m_entryKind);
    m_entriesRefused = false;
    m_fillEntries();
}

void SetupChoice::PickCourse()
{
    if (std::exchange(m_changedBeforePick, false)) {
        return;
    }
    // The same course again: its entries as they were read stay, and only a
    // refused read is tried again.
    if (m_entriesRefused) {
        ChangeCourse();
    }
}

void SetupChoice::ChooseEntry(const QObject* button,
                              const std::function<void(const QString& courseId, const TZhangJie& entry)>& counted)
{
    m_controls.area->setCurrentWidget(m_controls.home);
    const TKeCheng* course = CourseBox::Chosen(m_controls.courses);
    if (!course) {
        return;
    }
    const QString courseId = course->KeChengID;
    // Each button stands for the entry at its own index.
    const TZhangJie* found = m_entries.EntryOf(button);
    if (!found) {
        return;
    }
    const TZhangJie entry = *found;
    // The counts are read before anything shows the entry as chosen: a read
    // the bank refuses leaves no entry chosen and the start closed, rather
    // than this entry shown (or the last one kept) beside counts that are not
    // its own. Clicking the entry again reads them anew.
    forgetEntry();
    try {
        counted(courseId, entry);
    } catch (...) {
        // The counts shown are the entry's chosen before: they go with it.
        m_controls.clearCounts();
        throw;
    }
    RunContract& run = m_run();
    run.ZhangJieID = entry.ZhangJieID;
    run.ZhangJieName = entry.ZhangJieName;
    m_controls.chosenName->setText(entry.ZhangJieName);
    m_controls.start->setEnabled(true);
}
