#include "WindowLayoutPopover.h"

#include "ChoiceRow.h"

#include "Veyrune/Theme/Divider.h"
#include "Veyrune/Theme/ScrollPage.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int ListHeight = 400;

// The line between two groups, `room` above and below it.
QWidget* groupDivider(int room, QWidget* parent)
{
    auto* divider = new QWidget(parent);
    divider->setObjectName(QStringLiteral("windowLayoutDivider"));
    auto* layout = new QVBoxLayout(divider);
    layout->setContentsMargins(0, room, 0, room);
    layout->addWidget(Divider::line(divider));
    return divider;
}

} // namespace

WindowLayoutPopover::WindowLayoutPopover(const QList<WindowPosition>& choices,
    const std::optional<QString>& chosen, const QColor& tint, const Room& room, QWidget* parent)
    : Popover(QStringLiteral("Window Layout"), parent)
{
    setObjectName(QStringLiteral("windowLayoutMenu"));
    setMinimumWidth(room.minimumWidth);
    setMaximumWidth(room.maximumWidth);
    content()->setContentsMargins(16, 16, 16, 16);
    content()->setSpacing(0);
    auto* heading = new QLabel(QStringLiteral("Window Layout"), this);
    heading->setObjectName(QStringLiteral("windowLayoutHeading"));
    TextStyle::setSize(*heading, TextStyle::Size::Headline);
    content()->addWidget(heading);
    content()->addSpacing(12);

    auto* rows = new QWidget;
    auto* column = new QVBoxLayout(rows);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    int group = choices.isEmpty() ? 0 : choices.first().group;
    for (const WindowPosition& choice : choices) {
        if (choice.group != group) {
            column->addWidget(groupDivider(room.dividerRoom, rows));
            group = choice.group;
        }
        auto* row = new ChoiceRow(choice.displayName, rows);
        row->setObjectName(QStringLiteral("windowLayout_") + choice.rawValue);
        row->setPadding(room.rowPadding);
        row->setChosenWordsTinted(room.chosenWordsTinted);
        row->setMarkColor(tint);
        row->setChecked(chosen == choice.rawValue);
        row->installEventFilter(this);
        connect(row, &QAbstractButton::clicked, this, [this, raw = choice.rawValue] {
            // Closed at once rather than sprung shut: the pick is written and
            // shown by the card behind, and a popup kept on screen for an
            // animation would hold the pointer and keyboard grab meanwhile.
            hide();
            Q_EMIT picked(raw);
        });
        m_rows.append(row);
        column->addWidget(row);
    }
    // Room the list is given beyond its rows' (measured at another width) stays below them.
    column->addStretch(1);
    m_list = ScrollPage::wrap(rows, QStringLiteral("Window layouts"), this, ScrollPage::Fill::SeeThrough);
    m_list->setObjectName(QStringLiteral("windowLayoutChoices"));
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_list->setFixedHeight(ListHeight);
    content()->addWidget(m_list);
}

void WindowLayoutPopover::showEvent(QShowEvent* event)
{
    Popover::showEvent(event);
    // The walk starts on the chosen row, else on the first.
    const auto chosen
        = std::find_if(m_rows.cbegin(), m_rows.cend(), [](const ChoiceRow* row) { return row->isChecked(); });
    focusRow(chosen == m_rows.cend() ? 0 : int(chosen - m_rows.cbegin()));
}

bool WindowLayoutPopover::eventFilter(QObject* watched, QEvent* event)
{
    const int index = int(m_rows.indexOf(qobject_cast<ChoiceRow*>(watched)));
    if (index < 0 || event->type() != QEvent::KeyPress)
        return Popover::eventFilter(watched, event);
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Up:
        focusRow(index - 1);
        return true;
    case Qt::Key_Down:
        focusRow(index + 1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m_rows[index]->click();
        return true;
    default:
        return Popover::eventFilter(watched, event);
    }
}

void WindowLayoutPopover::focusRow(int index)
{
    if (m_rows.isEmpty())
        return;
    ChoiceRow* row = m_rows[std::clamp(index, 0, int(m_rows.size()) - 1)];
    row->setFocus(Qt::TabFocusReason);
    m_list->ensureWidgetVisible(row, 0, 0);
}
