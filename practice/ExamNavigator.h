#pragma once

#include <QColor>
#include <QFrame>
#include <QList>
#include <QScrollArea>
#include <QString>

#include <array>
#include <vector>

class QGridLayout;
class QToolButton;
class QWidget;

// One collapsible category of the exam's question navigator (cpDanXuan ..
// cpFenXi): a header that opens or closes it and a body of numbered buttons,
// six to a row.
class CategoryPanel : public QFrame
{
    Q_OBJECT

public:
    CategoryPanel(const QString& name, const QString& caption, QWidget* parent = nullptr);

    QString Caption() const;
    void SetCaption(const QString& caption);

    void SetExpanded(bool expanded);
    bool IsExpanded() const;

    // Puts the buttons into the body in the given order, six to a row.
    void SetButtons(const QList<QToolButton*>& buttons);

signals:
    // The header was clicked on a closed panel: the window opens it (and
    // closes the others).
    void ExpandRequested();

private:
    QToolButton* m_header;
    QWidget* m_body;
    QGridLayout* m_grid;
};

// The question navigator of the exam screen (CategoryPanelGroup): four
// category panels, single choice, multiple choice, true/false and analysis,
// holding one numbered button per entry of the run. The button of the entry
// at index i is named "pnlItem" followed by 101 + i and captioned i + 1; it
// sits in the category of its entry's question type, in list order. At least
// 70 buttons exist; more are made when a run has more entries, and those
// without an entry are hidden.
class ExamNavigator : public QScrollArea
{
    Q_OBJECT

public:
    enum Category { DanXuan, DuoXuan, PanDuan, FenXi, CategoryCount };
    static constexpr int FixedButtons = 70;

    explicit ExamNavigator(QWidget* parent = nullptr);

    // The category of a question type: "1", "2", "3", and analysis for the rest.
    static Category CategoryOf(const QString& itemType);

    // Lays the buttons out for a run whose entries have these categories, in
    // list order. Entries beyond the list hide their buttons.
    void SetEntries(const std::vector<Category>& categories);
    int EntryCount() const { return static_cast<int>(m_categories.size()); }

    // The button of entry index, or null.
    QToolButton* Button(int index) const;
    // The entry of a button by its name ("pnlItem101" is 0), or -1.
    static int IndexOfButton(const QObject* button);

    void SetButtonColor(int index, const QColor& color);
    QColor ButtonColor(int index) const;

    // The category panel of entry index (analysis for any index past the list).
    Category CategoryOfEntry(int index) const;
    CategoryPanel* Panel(Category category) const { return m_panels[category]; }
    // Opens one panel and closes the other three.
    void ExpandOnly(Category category);

    // The group's colours: its background and the header gradient.
    void SetGroupColors(const QColor& base, const QColor& color);

signals:
    void ButtonClicked(QObject* button);
    void ExpandRequested(int category);

private:
    QToolButton* makeButton(int index);

    std::array<CategoryPanel*, CategoryCount> m_panels{};
    QList<QToolButton*> m_buttons;
    std::vector<Category> m_categories;
    bool m_laidOut = false;
};
