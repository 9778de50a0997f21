#include "platform/ui/MessageBox.h"

#include <QMessageBox>
#include <QStringList>

namespace {

MessageBoxScript* g_script = nullptr;

QMessageBox::Icon ToQt(MessageBox::Icon icon)
{
    switch (icon) {
    case MessageBox::Icon::Information: return QMessageBox::Information;
    case MessageBox::Icon::Question: return QMessageBox::Question;
    case MessageBox::Icon::Warning: return QMessageBox::Warning;
    case MessageBox::Icon::Error: return QMessageBox::Critical;
    case MessageBox::Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

namespace MessageBox {

Result Show(const QString& text, const QString& caption, Buttons buttons, Icon icon, QWidget* parent,
            const QString& detail)
{
    if (g_script) {
        return g_script->take({text, caption, buttons, icon, detail});
    }

    QMessageBox box(ToQt(icon), caption, text, QMessageBox::NoButton, parent);
    if (!detail.isEmpty()) {
        box.setDetailedText(detail);
    }
    if (buttons == Buttons::Ok) {
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
        return Result::Ok;
    }
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(buttons == Buttons::YesNoDefaultNo ? QMessageBox::No : QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes ? Result::Yes : Result::No;
}

void Notice(const QString& text, QWidget* parent)
{
    Show(text, QStringLiteral("提示"), Buttons::Ok, Icon::Information, parent);
}

bool Confirm(const QString& text, const QString& caption, QWidget* parent)
{
    return Show(text, caption, Buttons::YesNo, Icon::Question, parent) == Result::Yes;
}

} // namespace MessageBox

MessageBoxScript::MessageBoxScript()
{
    Q_ASSERT(!g_script);
    g_script = this;
}

MessageBoxScript::~MessageBoxScript()
{
    g_script = nullptr;
}

void MessageBoxScript::answer(MessageBox::Result result)
{
    m_answers.append(result);
}

QStringList MessageBoxScript::texts() const
{
    QStringList all;
    for (const ShownMessage& m : m_shown) {
        all << m.text;
    }
    return all;
}

MessageBox::Result MessageBoxScript::take(const ShownMessage& message)
{
    m_shown.append(message);
    if (m_whileShown) {
        m_whileShown(message);
    }
    if (!m_answers.isEmpty()) {
        return m_answers.takeFirst();
    }
    return message.buttons == MessageBox::Buttons::Ok ? MessageBox::Result::Ok : MessageBox::Result::No;
}
