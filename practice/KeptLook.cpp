#include "practice/KeptLook.h"

#include <QLabel>
#include <QWidget>

KeptLook::KeptLook(const QList<QWidget*>& fonts, const QList<QLabel*>& texts)
{
    m_fonts.reserve(static_cast<size_t>(fonts.size()));
    for (QWidget* widget : fonts) {
        m_fonts.emplace_back(widget, widget->font());
    }
    m_texts.reserve(static_cast<size_t>(texts.size()));
    for (QLabel* label : texts) {
        m_texts.emplace_back(label, label->text());
    }
}

void KeptLook::Restore() const
{
    for (const auto& [widget, font] : m_fonts) {
        if (widget) {
            widget->setFont(font);
        }
    }
    for (const auto& [label, text] : m_texts) {
        if (label) {
            label->setText(text);
        }
    }
}
