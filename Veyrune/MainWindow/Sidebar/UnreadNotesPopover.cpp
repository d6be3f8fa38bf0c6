#include "UnreadNotesPopover.h"

#include "UnreadNoteListView.h"

#include "Veyrune/MainWindow/Sidebar/State/SidebarActions.h"
#include "Veyrune/MainWindow/Sidebar/State/SidebarLists.h"
#include "Veyrune/MainWindow/Sidebar/State/UnreadNotesListModel.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Theme/CardFrame.h"
#include "Veyrune/Theme/Divider.h"
#include "Veyrune/Theme/ScrollPage.h"
#include "Veyrune/Theme/State/ColorNames.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/State/ThemeColors.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>

#include <algorithm>

namespace {

// The count in white on a blue disc at least 20 across, as a count that asks
// to be seen; a long count stretches the disc to a capsule.
class CountDisc : public QLabel
{
public:
    explicit CountDisc(QWidget* parent)
        : QLabel(parent)
    {
        setFont(TextStyle::font(TextStyle::Size::Caption, QFont::DemiBold, font()));
        setAlignment(Qt::AlignCenter);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        const QFontMetrics metrics(font());
        const int side = std::max(MinimumSide, metrics.height());
        return { std::max(side, metrics.horizontalAdvance(text()) + 8), side };
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // Deepened as far as the white count needs to read on it.
        painter.setBrush(
            ReadableColor::against(ColorNames::colorFromName(QStringLiteral("blue")), ThemeColors::onFill()));
        const QRectF disc(rect());
        painter.drawRoundedRect(disc, disc.height() / 2, disc.height() / 2);
        painter.setPen(ThemeColors::onFill());
        painter.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    static constexpr int MinimumSide = 20;
};

} // namespace

UnreadNotesPopover::UnreadNotesPopover(SidebarLists& lists, SidebarActions& actions, QWidget* parent)
    : PopoverFrame(parent)
    , m_lists(lists)
    , m_actions(actions)
    , m_count(new CountDisc(this))
    , m_notes(new UnreadNotesListModel(this))
{
    setObjectName(QStringLiteral("unreadNotesPopover"));
    setAccessibleName(QStringLiteral("Unread Notes"));
    setFixedWidth(320);

    const QColor blue = ColorNames::colorFromName(QStringLiteral("blue"));
    auto* icon = new QLabel(this);
    icon->setPixmap(Symbols::pixmap(QStringLiteral("note.text"), QSize(20, 20), blue, devicePixelRatioF()));
    auto* title = new QLabel(QStringLiteral("Unread Notes"), this);
    TextStyle::setSize(*title, TextStyle::Size::Headline, QFont::DemiBold);
    m_count->setObjectName(QStringLiteral("unreadCount"));
    // The header stands on a band of glass across the popover, the notes scroll on its ground below.
    auto* header = new CardFrame(CardFrame::Surface::glass, this);
    header->setObjectName(QStringLiteral("unreadNotesHeader"));
    header->setEdge(CardFrame::Edge::none);
    header->setRadius(0);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(16, 12, 16, 12);
    headerRow->addWidget(icon);
    headerRow->addWidget(title);
    headerRow->addStretch();
    headerRow->addWidget(m_count);

    QFrame* divider = Divider::line(this);

    auto* content = new QWidget;
    auto* rows = new QVBoxLayout(content);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    m_list = new UnreadNoteListView(*m_notes, content);
    rows->addWidget(m_list);
    rows->addStretch();
    // Found again when chosen: a sync may have changed the notes meanwhile.
    connect(m_list, &UnreadNoteListView::opened, this, [this](const QUuid& id) {
        for (const UnreadNoteItem& current : m_lists.unreadNotes()) {
            if (current.id() == id)
                m_actions.openUnreadNote(current);
        }
        close();
    });
    QScrollArea* scroll
        = ScrollPage::wrap(content, QStringLiteral("Unread Notes"), this, ScrollPage::Fill::SeeThrough);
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
    const QList<UnreadNoteItem> notes = m_lists.unreadNotes();
    m_count->setText(QString::number(notes.size()));
    m_notes->show(notes, Clock::now());
}

void UnreadNotesPopover::popUp(const QRect& anchor)
{
    rebuild();
    placeBeside(anchor, PopoverPlacement::Alignment::Leading);
    show();
}
