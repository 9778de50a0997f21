#include "shell/ChapterButtonList.h"

#include "shell/ElidedButton.h"
#include "store/Globals.h"

#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

constexpr int ButtonHeight = 30;
constexpr int ButtonPointSize = 11;
constexpr int CaptionMargin = 10;

} // namespace

ChapterButtonList::ChapterButtonList(QWidget* contents, QVBoxLayout* layout, QString namePrefix)
    : m_contents(contents)
    , m_layout(layout)
    , m_prefix(std::move(namePrefix))
{
}

void ChapterButtonList::Clear()
{
    for (QPushButton* button : m_buttons) {
        delete button;
    }
    m_buttons.clear();
    m_entries.clear();
}

void ChapterButtonList::fill(const std::function<void(QPushButton*)>& hook)
{
    Clear();
    for (int i = 0; i < ZhangJieList.Count(); ++i) {
        const TZhangJie& entry = *ZhangJieList.Objects(i);
        m_entries.push_back(entry);
        auto* button = new ElidedButton(entry.ZhangJieName, CaptionMargin, m_contents);
        button->setObjectName(m_prefix + QString::number(i));
        button->setFixedHeight(ButtonHeight);
        QFont font = button->font();
        font.setPointSize(ButtonPointSize);
        button->setFont(font);
        hook(button);
        m_layout->insertWidget(m_layout->count() - 1, button); // above the closing spacer
        m_buttons.push_back(button);
    }
}

const TZhangJie* ChapterButtonList::EntryOf(const QObject* button) const
{
    const auto found = std::find(m_buttons.begin(), m_buttons.end(), button);
    return found == m_buttons.end() ? nullptr : &m_entries[static_cast<size_t>(found - m_buttons.begin())];
}
