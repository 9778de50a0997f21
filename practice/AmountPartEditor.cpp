#include "practice/AmountPartEditor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int FontPixels = 12;
constexpr int EditWidth = 121;
constexpr int EditHeight = 22;

} // namespace

AmountPartEditor::AmountPartEditor(QChar letter, QWidget* parent)
    : PartPanel(letter, QStringLiteral("pnl2") + letter, QStringLiteral("pnl2%1_No").arg(letter),
                QStringLiteral("p2l%1_lblIndex").arg(letter), QStringLiteral("ItemIndex"), parent)
    , m_amount(new QLineEdit(this))
{
    QFont font = this->font();
    font.setPixelSize(FontPixels);
    setFont(font);

    auto* caption = new QLabel(QStringLiteral("计算金额："), this);
    caption->setObjectName(Prefix() + QStringLiteral("lblJE"));
    m_amount->setObjectName(Prefix() + QStringLiteral("edtJE"));
    m_amount->setFixedSize(EditWidth, EditHeight);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(1, 0, 8, 0);
    layout->setSpacing(4);
    layout->addWidget(NumberLabel());
    layout->addSpacing(26);
    layout->addWidget(caption);
    layout->addWidget(m_amount);
    layout->addStretch(1);

    // Every keystroke saves, so nothing typed is lost to a hand-in or a move.
    connect(m_amount, &QLineEdit::textEdited, this, &AmountPartEditor::ReportChange);
}

QString AmountPartEditor::Prefix() const
{
    return QStringLiteral("p2l%1_").arg(Letter());
}

void AmountPartEditor::SetText(const QString& amount)
{
    m_amount->setText(amount);
}

QString AmountPartEditor::Text() const
{
    return m_amount->text();
}
