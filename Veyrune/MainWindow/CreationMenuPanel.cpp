#include "CreationMenuPanel.h"

#include "CreationMenuEntry.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

constexpr int EntrySpacing = 12;

} // namespace

CreationMenuPanel::CreationMenuPanel(const QList<CreationMenu::Entry>& entries, QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("creationMenu"));
    setAccessibleName(QStringLiteral("Create"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedWidth(Width);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(EntrySpacing);
    for (const CreationMenu::Entry& entry : entries) {
        auto* button = new CreationMenuEntry(entry, this);
        const ItemKind kind = entry.kind;
        connect(button, &QAbstractButton::clicked, this, [this, kind] {
            Q_EMIT chosen(kind);
            close();
        });
        button->installEventFilter(this);
        column->addWidget(button);
        m_entries.append(button);
    }
}

// Up and Down walk the entries round as they walk a menu's, Return opens the
// focused entry as a menu's Return does (a button takes only Space); Escape closes it.
bool CreationMenuPanel::eventFilter(QObject* watched, QEvent* event)
{
    auto* entry = qobject_cast<CreationMenuEntry*>(watched);
    if (event->type() != QEvent::KeyPress || !m_entries.contains(entry))
        return QFrame::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Escape) {
        close();
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        entry->click();
        return true;
    }
    if (key != Qt::Key_Down && key != Qt::Key_Up)
        return false;
    const qsizetype count = m_entries.size();
    const qsizetype step = key == Qt::Key_Down ? 1 : count - 1;
    m_entries.at((m_entries.indexOf(entry) + step) % count)->setFocus(Qt::TabFocusReason);
    return true;
}

void CreationMenuPanel::hideEvent(QHideEvent* event)
{
    QFrame::hideEvent(event);
    Q_EMIT closed();
}

// A click between the kinds closes the menu as a click beside them does.
void CreationMenuPanel::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    close();
}
