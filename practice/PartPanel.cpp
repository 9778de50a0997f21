#include "practice/PartPanel.h"

#include "platform/ui/ErrorGuard.h"

#include <QLabel>

namespace {

// $00F0CAA6 of the original palette (0x00BBGGRR): a light sky blue.
const QColor HighlightColor(0xA6, 0xCA, 0xF0);
const QColor PlainColor(Qt::white);

constexpr int NumberWidth = 90;
constexpr int NumberHeight = 41;

} // namespace

PartPanel::PartPanel(QChar letter, const QString& objectName, const QString& numberName, const QString& indexName,
                     const QString& indexCaption, QWidget* parent)
    : QFrame(parent)
    , m_letter(letter)
    , m_number(new QLabel(this))
    , m_index(new QLabel(indexCaption, this))
{
    setObjectName(objectName);
    setAutoFillBackground(true);
    // A raised edge keeps the stacked parts apart.
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_number->setObjectName(numberName);
    m_number->setFixedSize(NumberWidth, NumberHeight);
    m_number->setAlignment(Qt::AlignCenter);
    m_number->setTextFormat(Qt::PlainText);
    m_index->setObjectName(indexName);
    m_index->hide();
    SetHighlighted(false);
}

void PartPanel::SetIndex(int index)
{
    m_index->setText(QString::number(index));
}

int PartPanel::Index() const
{
    bool ok = false;
    const int index = m_index->text().toInt(&ok);
    return ok ? index : -1;
}

void PartPanel::SetNumber(const QString& number)
{
    m_number->setText(number);
}

QString PartPanel::Number() const
{
    return m_number->text();
}

void PartPanel::SetHighlighted(bool highlighted)
{
    m_highlighted = highlighted;
    QPalette look = palette();
    look.setColor(QPalette::Window, highlighted ? HighlightColor : PlainColor);
    setPalette(look);
    QFont font = m_number->font();
    font.setBold(highlighted);
    m_number->setFont(font);
}

void PartPanel::ReportChange()
{
    ErrorGuard::Run(this, [this] {
        if (m_attached) {
            emit AnswerChanged();
        }
    });
}
