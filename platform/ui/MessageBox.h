#pragma once

#include <QList>
#include <QString>

#include <functional>

class QWidget;

// The program's message boxes: a notice or a question with a caption, a set of
// buttons and an icon, and an optional detail that the box shows only on
// request (Qt's "Show Details..." button). Normally a real modal box; while a test holds a
// MessageBoxScript, nothing is shown: the box is recorded and answered from
// the script, so no test ever waits on a user.
namespace MessageBox {

// YesNo answers Yes on Enter; YesNoDefaultNo, for a question whose Yes
// gives something up, answers No on Enter. Escape answers No in both.
enum class Buttons { Ok, YesNo, YesNoDefaultNo };
enum class Icon { None, Information, Question, Warning, Error };
enum class Result { Ok, Yes, No };

Result Show(const QString& text, const QString& caption, Buttons buttons = Buttons::Ok, Icon icon = Icon::None,
            QWidget* parent = nullptr, const QString& detail = QString());

// The system's notice: caption "提示" and an OK button.
void Notice(const QString& text, QWidget* parent = nullptr);

// A Yes/No question; true when the answer is Yes.
bool Confirm(const QString& text, const QString& caption, QWidget* parent = nullptr);

} // namespace MessageBox

// What a box showed while a script was installed.
struct ShownMessage
{
    QString text;
    QString caption;
    MessageBox::Buttons buttons = MessageBox::Buttons::Ok;
    MessageBox::Icon icon = MessageBox::Icon::None;
    QString detail;
};

// Tests only: while an instance lives, every box is recorded and answered with
// the next queued answer. With the queue empty a box is answered Ok, or No
// when it asks Yes/No, which is the answer that changes nothing. One script at
// a time.
class MessageBoxScript
{
public:
    MessageBoxScript();
    ~MessageBoxScript();
    MessageBoxScript(const MessageBoxScript&) = delete;
    MessageBoxScript& operator=(const MessageBoxScript&) = delete;

    void answer(MessageBox::Result result);
    int pending() const { return m_answers.size(); }

    const QList<ShownMessage>& shown() const { return m_shown; }
    ShownMessage last() const { return m_shown.isEmpty() ? ShownMessage() : m_shown.last(); }
    QStringList texts() const;
    void clear() { m_shown.clear(); }
    // Runs while a box is "open", before it is answered: what the program
    // does meanwhile (a timer's tick, say) can be played in here.
    void whileShown(std::function<void(const ShownMessage&)> action) { m_whileShown = std::move(action); }

private:
    friend MessageBox::Result MessageBox::Show(const QString&, const QString&, MessageBox::Buttons, MessageBox::Icon,
                                               QWidget*, const QString&);
    MessageBox::Result take(const ShownMessage& message);

    QList<MessageBox::Result> m_answers;
    QList<ShownMessage> m_shown;
    std::function<void(const ShownMessage&)> m_whileShown;
};
