#include "UnreadNotesPopover.h"

#include "StyledNoteMenuItem.h"

#include "Veyrune/MainWindow/Sidebar/State/SidebarActions.h"
#include "Veyrune/MainWindow/Sidebar/State/SidebarLists.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Theme/Divider.h"
#include "Veyrune/Theme/ScrollPage.h"
#include "Veyrune/Theme/State/ColorNames.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TintedChip.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>

UnreadNotesPopover::UnreadNotesPopover(SidebarLists& lists, SidebarActions& actions, QWidget* parent)
    : QFrame(parent, Qt::Popup)
    , m_lists(lists)
    , m_actions(actions)
    , m_count(new TintedChip(QString(), ColorNames::colorFromName(QStringLiteral("blue")), this))
{
    setObjectName(QStringLiteral("unreadNotesPopover"));
    setAccessibleName(QStringLiteral("Unread Notes"));
    setFrameShape(QFrame::StyledPanel);
    setFixedWidth(320);

    const QColor blue = ColorNames::colorFromName(QStringLiteral("blue"));
    auto* icon = new QLabel(this);
    icon->setPixmap(Symbols::pixmap(QStringLiteral("note.text"), QSize(20, 20), blue, devicePixelRatioF()));
    auto* title = new QLabel(QStringLiteral("Unread Notes"), this);
    QFont headline = title->font();
    headline.setWeight(QFont::DemiBold);
    title->setFont(headline);
    m_count->setObjectName(QStringLiteral("unreadCount"));
    auto* header = new QWidget(this);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(16, 12, 16, 12);
    headerRow->addWidget(icon);
    headerRow->addWidget(title);
    headerRow->addStretch();
    headerRow->addWidget(m_count);

    QFrame* divider = Divider::line(this);

    auto* content = new QWidget;
    m_rows = new QVBoxLayout(content);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    QScrollArea* scroll = ScrollPage::wrap(content, QStringLiteral("Unread Notes"), this);
    scroll->setMaximumHeight(400);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addWidget(divider);
    layout->addWidget(scroll);
}

void UnreadNotesPopover::rebuild()
{
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QList<UnreadNoteItem> notes = m_lists.unreadNotes();
    m_count->setText(QString::number(notes.size()));
    const QDateTime now = Clock::now();
    for (qsizetype i = 0; i < notes.size(); ++i) {
        const UnreadNoteItem note = notes.at(i);
        auto* row = new StyledNoteMenuItem(note, now);
        // Found again when chosen: a sync may have changed the notes meanwhile.
        const QUuid id = note.id();
        connect(row, &StyledNoteMenuItem::clicked, this, [this, id] {
            for (const UnreadNoteItem& current : m_lists.unreadNotes()) {
                if (current.id() == id)
                    m_actions.openUnreadNote(current);
            }
            close();
        });
        m_rows->addWidget(row);
        if (i + 1 < notes.size()) {
            QFrame* line = Divider::line(nullptr);
            line->setContentsMargins(16, 0, 0, 0);
            m_rows->addWidget(line);
        }
    }
    m_rows->addStretch();
}

void UnreadNotesPopover::popUp(const QPoint& anchor)
{
    rebuild();
    adjustSize();
    QPoint at = anchor;
    if (const QScreen* screen = QGuiApplication::screenAt(anchor))
        at.setX(std::min(at.x(), screen->availableGeometry().right() - width()));
    move(at);
    show();
}
