#include "ChipSection.h"
#include "Veyrune/Detail/State/DetailKindRules.h"

#include "FocusEntryRow.h"
#include "Popover.h"

#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Theme/ChipFlowLayout.h"
#include "Veyrune/Theme/ChipPatch.h"
#include "Veyrune/Theme/Divider.h"
#include "Veyrune/Theme/ElidingLabel.h"
#include "Veyrune/Theme/FocusAwareButton.h"
#include "Veyrune/Theme/Prompter.h"
#include "Veyrune/Theme/ScrollPage.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/State/ColorNames.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/State/VeyruneTheme.h"
#include "Veyrune/Theme/TextCap.h"
#include "Veyrune/Theme/TextStyle.h"
#include "Veyrune/Theme/UnstyledTextField.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A round swatch or dot of one colour, ringed when it is the chosen one. Its
// edge lies on the box, so a dot is as wide as its box.
class ColorDot : public QToolButton
{
public:
    ColorDot(const QColor& color, int size, bool ringed, QWidget* parent, int ringWidth = 2)
        : QToolButton(parent)
        , m_color(color)
        , m_ringed(ringed)
        , m_ringWidth(ringWidth)
    {
        setFixedSize(size, size);
        setCursor(Qt::PointingHandCursor);
        setAutoRaise(true);
    }

    void setColor(const QColor& color)
    {
        m_color = color;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(m_color);
        // Every swatch keeps a faint edge, so a yellow or a grey one is seen on a light page, and the
        // chosen one's ring is in the words' ink: a white ring would vanish in the light scheme.
        const qreal pen = m_ringed ? m_ringWidth : 1;
        painter.setPen(QPen(SectionLook::textTinted(*this, m_ringed ? 0.75 : 0.3), pen));
        const qreal inset = pen / 2;
        painter.drawEllipse(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
    }

private:
    QColor m_color;
    bool m_ringed;
    int m_ringWidth;
};

QColor colorOf(const std::optional<QString>& hex)
{
    if (!hex)
        return {};
    return ColorNames::colorFromHex(*hex).value_or(QColor());
}

// The entry's colour beside its name: shown, not pressed, nothing to reach by Tab.
QWidget* colorMark(const QColor& color, int side, const QString& name, QWidget* parent)
{
    auto* mark = new ColorDot(color, side, false, parent);
    mark->setFocusPolicy(Qt::NoFocus);
    mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    mark->setCursor(Qt::ArrowCursor);
    mark->setAccessibleName(name);
    return mark;
}

} // namespace

QStringList ChipSection::colorNames(ItemKind kind)
{
    QStringList names { QStringLiteral("red"), QStringLiteral("orange"), QStringLiteral("yellow"),
        QStringLiteral("green"), QStringLiteral("mint"), QStringLiteral("teal"), QStringLiteral("cyan"),
        QStringLiteral("blue"), QStringLiteral("indigo"), QStringLiteral("purple"), QStringLiteral("pink"),
        QStringLiteral("brown"), QStringLiteral("gray") };
    if (!visitDetailRules(kind, [](auto rules) { return rules.namedColoursOnly; }))
        names << QStringLiteral("white") << QStringLiteral("black");
    return names;
}

ChipSection::ChipSection(
    const SectionInfo& info, LinkChipsState& state, ThemeManager& theme, Prompter& prompter, QWidget* parent)
    : DetailSection(info, parent)
    , m_state(state)
    , m_theme(theme)
    , m_prompter(prompter)
    , m_chips(new QWidget(this))
    , m_empty(SectionLook::captionLabel(
          isCategories() ? QStringLiteral("No categories") : QStringLiteral("No tags"), this))
    , m_entry(new FocusEntryRow(theme,
          isCategories() ? QStringLiteral("Add category…") : QStringLiteral("Add tag…"),
          isCategories() ? QStringLiteral("newCategoryName") : QStringLiteral("newTagName"), this))
    , m_add(m_entry->makeButton(
          QStringLiteral("Add"), isCategories() ? QStringLiteral("addCategory") : QStringLiteral("addTag")))
    , m_menuButton(SectionLook::flatButton(QString(),
          isCategories() ? QStringLiteral("categoryMenuButton") : QStringLiteral("tagMenuButton"), this))
    , m_menu(
          new Popover(isCategories() ? QStringLiteral("Category menu") : QStringLiteral("Manage Tags"), this))
    , m_menuLists(new QVBoxLayout)
    , m_palette(colorNames(info.key.kind()))
    , m_smallLinkedTrash(
          visitDetailRules(info.key.kind(), [](auto rules) { return rules.smallLinkedCategoryTrash; }))
{
    drawMenuSymbol();
    // The menu's symbol stands at the large-title size, twice the body text.
    m_menuButton->setIconSize(QSize(26, 26));
    // The categories' and the tags' "Add" stand one above the other: each says what it adds.
    m_add->setAccessibleName(isCategories() ? QStringLiteral("Add Category") : QStringLiteral("Add Tag"));
    m_menuButton->setAccessibleName(
        isCategories() ? QStringLiteral("Category Menu") : QStringLiteral("Manage Tags"));
    // The chips wrap rather than scroll sideways without a bar: a mouse with no side wheel could
    // neither reach nor see the chips past the edge.
    // The chips stand 2 clear of the row's top and bottom, so a capsule's edge is never clipped.
    // Wrapped, they are not lifted toward the rule above them, as a single sideways row would
    // be: a second row would then stand closer to the first than the card's own spacing. A
    // change in their number is not animated either: the entry row below would slide away
    // from under the pointer that just added or removed one.
    new ChipFlowLayout(6, m_chips);
    m_chips->layout()->setContentsMargins(0, 2, 0, 2);
    m_empty->setObjectName(isCategories() ? QStringLiteral("noCategories") : QStringLiteral("noTags"));
    // Header, rule and content stand 16 apart, a reminder's tags 8; the
    // chips and the entry row below them 8.
    const bool compactTags
        = !isCategories() && visitDetailRules(info.key.kind(), [](auto rules) { return rules.compactTags; });
    setSpacing(compactTags ? 8 : 16);
    // A reminder's tag manager hangs from its button without an arrow.
    if (compactTags)
        m_menu->hideArrow();
    auto* content = new QVBoxLayout;
    content->setSpacing(8);
    bodyLayout()->addWidget(Divider::line(this));
    bodyLayout()->addLayout(content);
    content->addWidget(m_chips);
    content->addWidget(m_empty);
    if (isCategories()) {
        m_colorButton = new ColorDot(m_state.newColor(), 24, false, m_entry);
        m_colorButton->setObjectName(QStringLiteral("newCategoryColor"));
        m_colorButton->setAccessibleName(QStringLiteral("Colour"));
        m_entry->addTrailing(Divider::upright(m_entry, 22));
        m_entry->addTrailing(m_colorButton);
        connect(m_colorButton, &QToolButton::clicked, this, &ChipSection::showColorPopover);
    }
    m_entry->addTrailing(m_add);
    // The field on the page's own ground, the menu's symbol 3 in from the row's end.
    FocusEntryRow::Look look = FocusEntryRow::Look::clearField();
    look.margins.setRight(3);
    m_entry->setLook(look);
    m_menuButton->setAccessibleName(
        isCategories() ? QStringLiteral("All categories") : QStringLiteral("Manage Tags"));
    m_entry->addTrailing(m_menuButton);
    content->addWidget(m_entry);
    content->addWidget(&TextCap::hold(*m_entry->field(), QLatin1StringView("name")).note());
    m_menuLists->setSpacing(34);
    const int sides = visitDetailRules(info.key.kind(), [](auto rules) { return rules.chipMenuSides; });
    m_menu->content()->setContentsMargins(sides, 12, sides, 12);
    m_menu->content()->addLayout(m_menuLists);
    m_menu->setMinimumWidth(320);

    connect(m_entry->field(), &UnstyledTextField::boundTextChanged, &m_state, &LinkChipsState::setNewName);
    connect(m_add, &QAbstractButton::clicked, this, [this] {
        m_state.addByName();
        Q_EMIT edited();
    });
    connect(m_menuButton, &QToolButton::clicked, this, [this] {
        m_state.setMenuOpen(true);
        fillMenu();
        m_menu->openBelow(m_menuButton);
    });
    connect(m_menu, &Popover::closed, this, [this] {
        if (m_state.isMenuOpen())
            m_state.setMenuOpen(false);
    });
    connect(&m_state, &LinkChipsState::changed, this, &ChipSection::load);
    connect(&m_theme, &ThemeManager::themeChanged, this, &ChipSection::drawMenuSymbol);
    connect(
        &m_state, &LinkChipsState::failed, this, [this](const QString& message) { showMessage(message); });
}

QWidget* ChipSection::chip(const ItemLinks::Entry& entry)
{
    auto* chip = new ChipPatch(m_chips);
    chip->setObjectName(QStringLiteral("chip_") + entry.name);
    // Its dot, name and remove button stand 8 in from the capsule's ends and 4 from its top and bottom.
    auto* row = new QHBoxLayout(chip);
    row->setContentsMargins(8, 4, 8, 4);
    row->setSpacing(6);
    if (const QColor color = colorOf(entry.colorHex); color.isValid())
        row->addWidget(colorMark(color, 8, entry.name + QStringLiteral(" Color"), chip));
    // The whole name while it fits; past the card's width it is cut at its end.
    auto* name = new ElidingLabel(entry.name, QWIDGETSIZE_MAX, chip);
    name->setObjectName(QStringLiteral("chipName"));
    TextStyle::setSize(*name, TextStyle::Size::Caption);
    row->addWidget(name);
    if (m_state.isViewOnly())
        return chip;
    auto* remove = SectionLook::flatButton(QString(), QStringLiteral("removeChip_") + entry.name, chip);
    remove->setAccessibleName(QStringLiteral("Remove ") + entry.name);
    remove->setIcon(DetailIcons::icon(DetailIcons::Name::remove));
    remove->setIconSize(QSize(12, 12));
    // The symbol is the button: the chip's own padding stands round it.
    remove->setFixedSize(remove->iconSize());
    connect(remove, &QToolButton::clicked, this, [this, id = entry.id] {
        m_state.unlink(id);
        Q_EMIT edited();
    });
    row->addWidget(remove);
    return chip;
}

void ChipSection::spaceMenuLists(int spacing)
{
    m_menuLists->setSpacing(spacing);
}

void ChipSection::accentMenuButton()
{
    m_accentMenu = true;
    drawMenuSymbol();
}

// Drawn again with the palette and the theme, so that the symbol keeps to
// the scheme shown; the accent is shaded, as every symbol, to read at 3:1.
void ChipSection::drawMenuSymbol()
{
    const QColor ink = m_accentMenu
        ? ReadableColor::mark(VeyruneThemes::accentColor(m_theme.theme(), palette()), palette())
        : palette().color(QPalette::WindowText);
    m_menuButton->setIcon(DetailIcons::icon(DetailIcons::Name::more, ink));
}

void ChipSection::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        drawMenuSymbol();
    DetailSection::changeEvent(event);
}

void ChipSection::load()
{
    SectionLook::clearRows(*m_chips->layout());
    const QList<ItemLinks::Entry> chips = m_state.chips();
    for (const ItemLinks::Entry& entry : chips)
        m_chips->layout()->addWidget(chip(entry));
    m_chips->setVisible(!chips.isEmpty());
    m_empty->setVisible(chips.isEmpty());
    m_entry->setVisible(!m_state.isViewOnly());
    m_add->setEnabled(m_state.canAdd());
    if (m_entry->field()->text() != m_state.newName())
        m_entry->field()->setBoundText(m_state.newName());
    if (m_colorButton)
        static_cast<ColorDot*>(m_colorButton)->setColor(m_state.newColor());
    if (m_menu->isVisible())
        fillMenu();
}

QWidget* ChipSection::swatches(const std::optional<QString>& current, std::function<void(const QColor&)> pick,
    SwatchSize size, QWidget* parent)
{
    const bool popover = size == SwatchSize::popover;
    const int diameter = popover ? 28 : size == SwatchSize::linkedRow ? 20 : 16;
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(popover ? 12 : 0, 0, popover ? 12 : 0, 0);
    // A menu row's swatches are parts of the row, spaced as its other parts.
    layout->setSpacing(12);
    // Both lists ring the colour the text reads as, not the text itself: another client may store the
    // digits without "#", and the category is that colour all the same, as its dot shows.
    const QColor chosenColor = colorOf(current);
    for (const QString& name : std::as_const(m_palette)) {
        const QColor color = SectionLook::named(name);
        const bool chosen = color == chosenColor;
        auto* swatch = new ColorDot(color, diameter, chosen, row, popover ? 3 : 2);
        // The ring, for assistive tools: the chosen swatch is the checked one.
        swatch->setCheckable(true);
        swatch->setChecked(chosen);
        swatch->setObjectName(QStringLiteral("swatch_") + name);
        swatch->setAccessibleName(name.left(1).toUpper() + name.mid(1));
        connect(swatch, &QToolButton::clicked, this, [pick, color] { pick(color); });
        layout->addWidget(swatch);
    }
    return row;
}

void ChipSection::addMenuRow(QVBoxLayout& list, const ItemLinks::Entry& entry, const QList<QWidget*>& leading)
{
    auto* row = new QWidget(list.parentWidget());
    auto* layout = new QHBoxLayout(row);
    // A linked row stands four points clear above and below, a row of every entry two.
    const int room = leading.isEmpty() ? 4 : 2;
    layout->setContentsMargins(0, room, 0, room);
    layout->setSpacing(12);
    for (QWidget* widget : leading)
        layout->addWidget(widget);
    // A name asks for the room of about twenty letters and is cut at its end past that, so a long
    // one leaves the menu at the width its colours and buttons give it.
    auto* name = new ElidingLabel(entry.name, QFontMetrics(row->font()).averageCharWidth() * 20, row);
    layout->addWidget(name, 1);
    // Only the rows of every category lead with their link button.
    if (isCategories())
        layout->addWidget(swatches(
            entry.colorHex, [this, id = entry.id](const QColor& c) { m_state.recolor(id, c); },
            leading.isEmpty() ? SwatchSize::linkedRow : SwatchSize::catalogRow, row));
    const bool unlinks = leading.isEmpty() && m_linkedRowsUnlink;
    auto* trash = SectionLook::deleteButton(
        (unlinks ? QStringLiteral("Remove ") : QStringLiteral("Delete ")) + entry.name,
        (unlinks ? QStringLiteral("unlink_") : QStringLiteral("delete_")) + entry.name, row);
    // A catalogue row's trash stands at the caption's size, a linked row's at the body's unless its kind
    // draws its linked categories' trash small too.
    if (!leading.isEmpty() || (isCategories() && m_smallLinkedTrash)) {
        const int caption = QFontMetrics(TextStyle::font(TextStyle::Size::Caption, row->font())).height();
        trash->setIconSize(QSize(caption, caption));
    }
    if (unlinks)
        connect(trash, &QToolButton::clicked, this, [this, id = entry.id] {
            m_state.unlink(id);
            Q_EMIT edited();
        });
    else
        // A trash button deletes, after asking, on every kind's screen, an event's as well: one that
        // only marked the tag and left it would look broken, and the catalogue would keep tags no
        // screen can rid it of.
        connect(trash, &QToolButton::clicked, this, [this, entry] { confirmDeletion(entry); });
    layout->addWidget(trash);
    list.addWidget(row);
}

QVBoxLayout& ChipSection::addMenuList(const QString& name)
{
    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 4, 0, 4);
    rows->setSpacing(8);
    QScrollArea* scroll = ScrollPage::wrap(list, name, m_menu, ScrollPage::Fill::SeeThrough);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_menuLists->addWidget(scroll);
    return *rows;
}

void ChipSection::fitMenuLists()
{
    // Each list is as tall as its rows, up to the two hundred points it scrolls past.
    for (int i = 0; i < m_menuLists->count(); ++i) {
        auto* scroll = qobject_cast<QScrollArea*>(m_menuLists->itemAt(i)->widget());
        if (!scroll || !scroll->widget())
            continue;
        const QSize content = scroll->widget()->sizeHint();
        scroll->setFixedHeight(std::min(200, content.height()));
        const int bar = content.height() > 200 ? scroll->verticalScrollBar()->sizeHint().width() : 0;
        scroll->setMinimumWidth(content.width() + bar);
    }
}

void ChipSection::fillMenu()
{
    SectionLook::clearRows(*m_menuLists);
    const auto heading = [this](const QString& text, int below) {
        auto* label = new QLabel(text, m_menu);
        TextStyle::setSize(*label, TextStyle::Size::Headline);
        label->setContentsMargins(0, 0, 0, below);
        m_menuLists->addWidget(label);
    };
    const QList<ItemLinks::Entry> linked = m_state.chips();
    if (!linked.isEmpty()) {
        const QString manage
            = isCategories() ? QStringLiteral("Manage Categories") : QStringLiteral("Manage Tags");
        heading(manage, 4);
        QVBoxLayout& rows = addMenuList(manage);
        for (const ItemLinks::Entry& entry : linked)
            addMenuRow(rows, entry, {});
        m_menuLists->addWidget(Divider::line(m_menu));
    }
    const QString all = isCategories() ? QStringLiteral("All Categories") : QStringLiteral("All Tags");
    heading(all, visitDetailRules(key().kind(), [this](auto rules) {
        return isCategories() ? rules.allCategoriesHeadingRoom : rules.allTagsHeadingRoom;
    }));
    QVBoxLayout& rows = addMenuList(all);
    if (m_state.menuEntries().isEmpty()) {
        QLabel* none = SectionLook::secondaryLabel(isCategories()
                ? QStringLiteral("You haven't added any categories yet")
                : QStringLiteral("You haven't added any tags yet"),
            rows.parentWidget());
        none->setContentsMargins(16, 16, 16, 16);
        rows.addWidget(none);
        fitMenuLists();
        m_menu->fitToContent();
        return;
    }
    for (const ItemLinks::Entry& entry : m_state.menuEntries()) {
        const bool isLinked = m_state.isLinked(entry.id);
        auto* link
            = SectionLook::flatButton(QString(), QStringLiteral("assign_") + entry.name, rows.parentWidget());
        // A symbol alone: no room kept for words it has none of, so the name stands 12 after it.
        link->setToolButtonStyle(Qt::ToolButtonIconOnly);
        link->setIcon(isLinked
                ? DetailIcons::icon(DetailIcons::Name::chosen,
                    ReadableColor::text(SectionLook::named(QStringLiteral("green")), m_menu->palette()))
                : DetailIcons::icon(DetailIcons::Name::choose,
                    ReadableColor::text(SectionLook::named(QStringLiteral("blue")), m_menu->palette())));
        link->setAccessibleName(
            (isLinked ? QStringLiteral("Linked: ") : QStringLiteral("Link ")) + entry.name);
        link->setEnabled(!isLinked);
        connect(link, &QToolButton::clicked, this, [this, id = entry.id] {
            m_state.assign(id);
            m_menu->hide();
            Q_EMIT edited();
        });
        QList<QWidget*> leading { link };
        if (const QColor color = colorOf(entry.colorHex); color.isValid())
            leading.append(colorMark(color, 12, QStringLiteral("Colour"), rows.parentWidget()));
        addMenuRow(rows, entry, leading);
    }
    fitMenuLists();
    m_menu->fitToContent();
}

void ChipSection::showColorPopover()
{
    // The swatches are made anew each time, so the ring is on the colour chosen now.
    delete m_colors;
    m_colors = new Popover(QStringLiteral("Category colour"), this);
    m_colors->setObjectName(QStringLiteral("newCategoryColors"));
    // The kind's room round the swatches and Clear, 12 between them, and 4
    // more under Clear.
    const int sides = visitDetailRules(key().kind(), [](auto rules) { return rules.colourPopoverSides; });
    m_colors->content()->setContentsMargins(sides, 12, sides, 12 + 4);
    m_colors->content()->setSpacing(12);
    m_colors->setMinimumWidth(240);
    // One row of swatches, not a scroller: the popover takes the row's width, so no colour is hidden
    // behind an edge a mouse without a side wheel could not scroll.
    m_colors->content()->addWidget(swatches(
        LinkChipsState::colorText(m_state.newColor()),
        [this](const QColor& color) {
            m_state.setNewColor(color);
            m_colors->hide();
        },
        SwatchSize::popover, m_colors));
    auto* clear = new QPushButton(QStringLiteral("Clear"), m_colors);
    clear->setObjectName(QStringLiteral("newCategoryColorClear"));
    connect(clear, &QPushButton::clicked, this, [this] {
        m_state.setNewColor(SectionLook::named(QStringLiteral("gray")));
        m_colors->hide();
    });
    m_colors->content()->addWidget(clear, 0, Qt::AlignCenter);
    // The colours hang from the swatch's middle: the button is a small round well, not a field to line up
    // with. They open under it, as every popover of the program does (above only without room below), so
    // the name field above stays in view while a colour is chosen.
    m_colors->openBelow(m_colorButton, PopoverPlacement::Alignment::Centred);
}

void ChipSection::confirmDeletion(const ItemLinks::Entry& entry)
{
    QPointer<ChipSection> self(this);
    [](QPointer<ChipSection> self, ItemLinks::Entry entry) -> QCoro::Task<void> {
        const LinkChipsState::Question question = self->m_state.deletionQuestion(entry.name);
        const bool confirmed = co_await self->m_prompter.confirm(self, question.title, question.message,
            QStringLiteral("Delete"), Prompter::ButtonRole::Destructive);
        if (!self || !confirmed)
            co_return;
        co_await self->m_state.deleteEntry(entry.id);
    }(self, entry);
}
