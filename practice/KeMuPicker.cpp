#include "practice/KeMuPicker.h"

#include "platform/ui/ErrorGuard.h"
#include "platform/ui/MessageBox.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace {

constexpr int PickerWidth = 368;
constexpr int PickerHeight = 398;
constexpr int TitleHeight = 30;
constexpr int ButtonWidth = 81;
constexpr int ButtonHeight = 30;
constexpr int FontPixels = 12;

const QString EditNameCaption = QStringLiteral("lblEditName");

// The last node in display order (each node before its children, top to
// bottom) whose text is exactly name.
QTreeWidgetItem* LastNodeNamed(QTreeWidget* tree, const QString& name)
{
    QTreeWidgetItem* found = nullptr;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if ((*it)->text(0) == name) {
            found = *it;
        }
    }
    return found;
}

QToolButton* MakeButton(const QString& name, const QString& caption, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setFixedSize(ButtonWidth, ButtonHeight);
    return button;
}

} // namespace

KeMuPicker::KeMuPicker(QWidget* parent)
    : QFrame(parent)
    , m_tree(new QTreeWidget(this))
    , m_editName(new QLabel(EditNameCaption, this))
    , m_ok(MakeButton(QStringLiteral("sbOK"), QStringLiteral("确定"), this))
    , m_cancel(MakeButton(QStringLiteral("sbCancel"), QStringLiteral("取消"), this))
{
    setObjectName(QStringLiteral("pnlKeMu"));
    setFixedSize(PickerWidth, PickerHeight);
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    QFont font = this->font();
    font.setPixelSize(FontPixels);
    setFont(font);

    // The title strip in the colour of an active window caption.
    auto* strip = new QFrame(this);
    strip->setObjectName(QStringLiteral("Panel2"));
    strip->setFixedHeight(TitleHeight);
    strip->setAutoFillBackground(true);
    QPalette stripLook = strip->palette();
    stripLook.setColor(QPalette::Window, palette().color(QPalette::Active, QPalette::Highlight));
    stripLook.setColor(QPalette::WindowText, Qt::white);
    strip->setPalette(stripLook);
    auto* title = new QLabel(QStringLiteral("选择会计科目"), strip);
    title->setObjectName(QStringLiteral("Label4"));
    QFont titleFont = title->font();
    titleFont.setBold(true);
    title->setFont(titleFont);
    auto* stripLayout = new QHBoxLayout(strip);
    stripLayout->setContentsMargins(7, 0, 7, 0);
    stripLayout->addWidget(title);

    m_tree->setObjectName(QStringLiteral("tvKeMu"));
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    m_tree->setIndentation(19);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);

    m_editName->setObjectName(QStringLiteral("lblEditName"));
    m_editName->hide();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addStretch(2);
    buttons->addWidget(m_cancel);
    buttons->addStretch(1);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 16, 16, 16);
    body->setSpacing(18);
    body->addWidget(m_tree, 1);
    body->addLayout(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(strip);
    layout->addLayout(body, 1);

    connect(m_ok, &QToolButton::clicked, this, &KeMuPicker::sbOKClick);
    connect(m_cancel, &QToolButton::clicked, this, &KeMuPicker::sbCancelClick);
    // The tree itself opens or closes a node with children on a double click.
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, &KeMuPicker::tvKeMuDblClick);

    hide();
}

void KeMuPicker::Rebuild(const TStringList<TKeMu>& keMuList)
{
    m_tree->clear();
    QTreeWidgetItem* parentNode = nullptr;
    for (int i = 0; i < keMuList.Count(); ++i) {
        const TKeMu& keMu = *keMuList.Objects(i);
        if (!parentNode || parentNode->text(0) != keMu.PKMName) {
            parentNode = LastNodeNamed(m_tree, keMu.PKMName);
            if (!parentNode) {
                parentNode = new QTreeWidgetItem(m_tree, {keMu.PKMName});
            }
        }
        new QTreeWidgetItem(parentNode, {keMu.CKMName});
    }
}

void KeMuPicker::Open(QLineEdit* target)
{
    m_target = target;
    m_editName->setText(target ? target->objectName() : EditNameCaption);
    m_tree->collapseAll();
    // A subject selected last time may now sit in a closed node, out of sight.
    m_tree->clearSelection();
    m_tree->setCurrentItem(nullptr);
    show();
    raise();
}

void KeMuPicker::Close()
{
    hide();
    m_target = nullptr;
    m_editName->setText(EditNameCaption);
}

void KeMuPicker::sbOKClick()
{
    ErrorGuard::Run(this, [this] {
        const QTreeWidgetItem* node = m_tree->currentItem();
        if (!node || !node->isSelected()) {
            return;
        }
        if (node->childCount() > 0) {
            MessageBox::Notice(QStringLiteral("请选择科目的子项"), this);
            return;
        }
        const QTreeWidgetItem* parentNode = node->parent();
        const bool deep = parentNode && parentNode->parent();
        choose(deep ? parentNode->text(0) + u'-' + node->text(0) : node->text(0));
    });
}

void KeMuPicker::tvKeMuDblClick()
{
    ErrorGuard::Run(this, [this] {
        const QTreeWidgetItem* node = m_tree->currentItem();
        if (!node || !node->isSelected() || node->childCount() > 0) {
            return;
        }
        choose(node->text(0));
    });
}

void KeMuPicker::sbCancelClick()
{
    ErrorGuard::Run(this, [this] { Close(); });
}

void KeMuPicker::choose(const QString& text)
{
    QPointer<QLineEdit> target = m_target;
    Close();
    // An edit that is gone or no longer shown (its row removed, its part put
    // away) must not take a subject meant for what the candidate saw.
    if (!target || !target->isVisibleTo(target->window())) {
        return;
    }
    target->setText(text);
    emit SubjectChosen(target);
}
