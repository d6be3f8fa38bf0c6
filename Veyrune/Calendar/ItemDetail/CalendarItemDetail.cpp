#include "CalendarItemDetail.h"

#include "CornerBadge.h"
#include "ItemDetailSheet.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/App/TimerControl.h"
#include "Veyrune/Calendar/State/ItemDetailRows.h"
#include "Veyrune/Detail/Sections/UnitAmountSheet.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Theme/ButtonLook.h"
#include "Veyrune/Theme/Divider.h"
#include "Veyrune/Theme/Prompter.h"
#include "Veyrune/Theme/ScrollPage.h"
#include "Veyrune/Theme/State/ColorNames.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/State/ThemeColors.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/State/VeyruneTheme.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"
#include "Veyrune/Theme/TintedChip.h"
#include "Veyrune/Timers/TimeTrackingDetailView.h"

#include <QApplication>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QLabel* plain(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

// The kind's badge: its semibold name in the item's colour, on a fifth of
// it (the theme's one chip, shaded again when the palette changes).
QLabel* badge(const CalendarEventItem& item, QWidget* parent)
{
    auto* chip = new TintedChip(item.typeLabel(), item.color(), parent);
    chip->setObjectName(QStringLiteral("itemDetailKind"));
    chip->setFrame({ 8, 4, 6, 0.2 });
    chip->setFont(TextStyle::font(TextStyle::Size::Caption, QFont::DemiBold, parent->font()));
    return chip;
}

// A mark of the item's in the header: its symbol alone, named for those who cannot see it.
QLabel* mark(const QString& symbol, const QString& name, QWidget* parent)
{
    // As tall as a line of caption text, the kind's own size.
    const int side
        = qRound(QFontMetricsF(TextStyle::font(TextStyle::Size::Caption, parent->font())).height());
    QLabel* label = Symbols::label(
        symbol, TextStyle::color(TextStyle::Color::Secondary, parent->palette()), side, parent);
    label->setObjectName(QStringLiteral("itemDetailMark:") + symbol);
    label->setAccessibleName(name);
    label->setToolTip(name);
    return label;
}

QColor named(const char* name)
{
    return ColorNames::colorFromName(QString::fromLatin1(name));
}

// The round edit button and its distance from the sheet's corner.
constexpr int EditSide = 56;
constexpr int EditInset = 24;

// The label's column, so that the values of every row line up.
constexpr int LabelWidth = 100;
constexpr int DotSide = 12;

QLabel* dimmedNone(const QString& name, QWidget* parent)
{
    QLabel* none = plain(QStringLiteral("None"), parent);
    none->setObjectName(name);
    TextStyle::setSize(*none, TextStyle::Size::Subheadline);
    TextStyle::setColor(*none, TextStyle::Color::Secondary);
    return none;
}

QHBoxLayout* propertyRow(const DetailRow& row, QWidget* parent)
{
    auto* line = new QHBoxLayout;
    line->setAlignment(Qt::AlignTop);
    QLabel* caption = plain(row.label, parent);
    caption->setFixedWidth(LabelWidth);
    caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    TextStyle::setSize(*caption, TextStyle::Size::Subheadline);
    TextStyle::setColor(*caption, TextStyle::Color::Secondary);
    const QString name = QStringLiteral("itemDetail:") + row.label;
    QLabel* value = row.value ? plain(*row.value, parent) : dimmedNone(name, parent);
    value->setObjectName(name);
    // A listener hears the caption and the value as one, as the row reads.
    value->setAccessibleName(row.label + QStringLiteral(": ") + value->text());
    TextStyle::setSize(*value, TextStyle::Size::Subheadline);
    line->addWidget(caption, 0, Qt::AlignTop);
    line->addWidget(value, 1, Qt::AlignTop);
    return line;
}

QLabel* heading(const QString& text, QWidget* parent)
{
    QLabel* label = plain(text, parent);
    label->setObjectName(QStringLiteral("itemDetailHeading:") + text);
    label->setContentsMargins(0, 4, 0, 0);
    TextStyle::setSize(*label, TextStyle::Size::Headline);
    return label;
}

// A category's name after a dot of its colour; the name alone when its colour is unreadable.
QHBoxLayout* categoryChip(const DetailRow& row, QWidget* parent)
{
    auto* line = new QHBoxLayout;
    if (row.color) {
        QLabel* dot = Symbols::dot(*row.color, DotSide, parent);
        dot->setObjectName(QStringLiteral("itemDetailCategoryColor"));
        line->addWidget(dot, 0, Qt::AlignVCenter);
    }
    QLabel* name = plain(row.value.value_or(QString()), parent);
    name->setObjectName(QStringLiteral("itemDetailCategory"));
    name->setAccessibleName(QStringLiteral("Category: ") + name->text());
    TextStyle::setSize(*name, TextStyle::Size::Subheadline);
    line->addWidget(name, 1, Qt::AlignVCenter);
    return line;
}

QVBoxLayout* groupLayout(const DetailGroup& group, QWidget* parent)
{
    auto* layout = new QVBoxLayout;
    layout->setSpacing(8);
    QString title;
    for (const DetailRow& row : group.rows) {
        switch (row.look) {
        case DetailRow::Look::property:
            layout->addLayout(propertyRow(row, parent));
            break;
        case DetailRow::Look::heading:
            title = row.label;
            layout->addWidget(heading(row.label, parent));
            break;
        case DetailRow::Look::none:
            layout->addWidget(dimmedNone(QStringLiteral("itemDetailNone:") + title, parent));
            break;
        case DetailRow::Look::chip:
            layout->addLayout(categoryChip(row, parent));
            break;
        }
    }
    return layout;
}

} // namespace

CalendarItemDetail::CalendarItemDetail(const CalendarEventItem& item, const CalendarSources& sources,
    bool use24HourFormat, AppEnvironment& env, QWidget* parent)
    : QDialog(parent)
    , m_item(item)
    , m_sources(sources)
    , m_env(env)
    , m_state(item, sources, env)
{
    setObjectName(QStringLiteral("calendarItemDetail"));
    setWindowTitle(item.displayTitle());
    setAccessibleName(item.displayTitle());
    setWindowModality(Qt::WindowModal);
    setMinimumSize(400, 520);

    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("itemDetailClose"));
    // A quiet grey capsule; translucent over the sheet while the glass look is on.
    const bool glass = env.defaults.boolean(QStringLiteral("liquidGlassEnabled"), true);
    ButtonLook::setCard(
        *close, ButtonLook::Shape::capsule, glass ? ButtonLook::Surface::glass : ButtonLook::Surface::solid);
    ButtonLook::setCardWash(*close, 0.2);
    // Its word 16 in from the capsule's ends and 8 from its top and bottom.
    const QFontMetrics words(close->font());
    close->setFixedSize(words.horizontalAdvance(close->text()) + 32, words.height() + 16);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* header = new QHBoxLayout;
    header->addWidget(badge(item, this));
    if (item.isRecurring())
        header->addWidget(mark(QStringLiteral("repeat"), QStringLiteral("Repeats"), this));
    if (item.isAutoScheduled())
        header->addWidget(mark(QStringLiteral("sparkles"), QStringLiteral("Auto-scheduled"), this));
    header->addStretch(1);
    header->addWidget(close);

    QLabel* title = plain(item.displayTitle(), this);
    title->setObjectName(QStringLiteral("itemDetailTitle"));
    TextStyle::setSize(*title, TextStyle::Size::Title2, QFont::Bold);

    QFrame* divider = Divider::line(this);

    auto* properties = new QWidget(this);
    m_propertyColumn = new QVBoxLayout(properties);
    // The last property scrolls well clear of the edit button.
    m_propertyColumn->setContentsMargins(0, 0, 0, 100);
    showProperties(use24HourFormat);
    m_propertyPage
        = ScrollPage::wrap(properties, QStringLiteral("Properties"), this, ScrollPage::Fill::SeeThrough);
    m_propertyPage->setObjectName(QStringLiteral("itemDetailProperties"));
    fitPropertyPage();

    // Only the properties scroll: the header, the title and the actions stay
    // where they are, so Close and the item's actions are in reach however
    // long its notes and steps run.
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(12);
    layout->addLayout(header);
    layout->addWidget(title);
    m_actionRow = buildActions();
    layout->addWidget(m_actionRow);
    // The header's rows stand closer together than the parts around the divider.
    layout->addSpacing(20 - layout->spacing());
    layout->addWidget(divider);
    layout->addSpacing(20 - layout->spacing());
    layout->addWidget(m_propertyPage, 1);

    // A period and a holiday have no screen of their own for the pencil to open.
    if (!item.isPeriod() && item.itemCase() != CalendarEventItem::Case::holiday)
        buildEditButton();

    // The row follows the store while the sheet stays open: a note read, a
    // record deleted or its unit changed by a sync.
    connect(&env.modelContext, &ModelContext::didSave, this, &CalendarItemDetail::refreshActions);
    connect(&env.timers, &TimerControl::changed, this, &CalendarItemDetail::refreshTimer);
}

// The round edit button floats over the bottom right corner: the white
// pencil disc on a circle in the theme's colour, casting a soft shadow.
void CalendarItemDetail::buildEditButton()
{
    m_edit = new QToolButton(this);
    m_edit->setObjectName(QStringLiteral("itemDetailEdit"));
    m_edit->setAccessibleName(QStringLiteral("Edit"));
    m_edit->setToolTip(QStringLiteral("Edit"));
    m_edit->setFocusPolicy(Qt::StrongFocus);
    m_edit->setFixedSize(EditSide, EditSide);
    // The white disc stands a little inside the theme's circle, whose ring
    // keeps the button apart from a light sheet.
    m_edit->setIconSize(QSize(EditSide - 4, EditSide - 4));
    m_edit->setIcon(Symbols::tinted(QStringLiteral("pencil.circle.fill"), ThemeColors::onFill()));
    auto* shadow = new QGraphicsDropShadowEffect(m_edit);
    shadow->setColor(ThemeColors::shade(0.33));
    shadow->setBlurRadius(4);
    shadow->setOffset(0, 0);
    m_edit->setGraphicsEffect(shadow);
    const auto colour = [this] {
        ButtonLook::setFilled(
            *m_edit, VeyruneThemes::accentColor(m_env.theme.theme(), palette()), ButtonLook::Shape::capsule);
    };
    colour();
    connect(&m_env.theme, &ThemeManager::themeChanged, m_edit, colour);
    connect(m_edit, &QToolButton::clicked, this, [this] {
        accept();
        Q_EMIT openRequested(m_item);
    });
    placeEditButton();
}

void CalendarItemDetail::placeEditButton()
{
    if (!m_edit)
        return;
    m_edit->move(width() - EditInset - EditSide, height() - EditInset - EditSide);
    m_edit->raise();
}

void CalendarItemDetail::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    placeEditButton();
}

void CalendarItemDetail::showProperties(bool use24HourFormat)
{
    // Made anew as a whole: a save may add, drop or reorder groups, and the old rows go with their holder.
    delete m_properties;
    m_properties = new QWidget(m_propertyColumn->parentWidget());
    auto* column = new QVBoxLayout(m_properties);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    for (const DetailGroup& group :
        detailRows(m_item, withStoredRecordOf(m_item, m_sources, m_env.modelContext),
            { use24HourFormat, QTimeZone::systemTimeZone(), QLocale() }))
        column->addLayout(groupLayout(group, m_properties));
    column->addStretch(1);
    m_propertyColumn->addWidget(m_properties);
    if (m_propertyPage)
        fitPropertyPage();
    if (m_actionRow)
        refreshActions();
}

void CalendarItemDetail::holdSheet(QDialog& sheet, Held held)
{
    (held == Held::notes ? m_notesSheet : m_filesSheet) = &sheet;
}

void CalendarItemDetail::refreshActions()
{
    if (!m_state.refresh())
        return;
    if (m_notesSheet && !actions().notesKind)
        m_notesSheet->close();
    if (m_filesSheet && !actions().files)
        m_filesSheet->close();
    QWidget* old = m_actionRow;
    const QWidget* focused = QApplication::focusWidget();
    const QString focusedName = focused && old->isAncestorOf(focused) ? focused->objectName() : QString();
    m_timer = nullptr;
    m_actionRow = buildActions();
    delete layout()->replaceWidget(old, m_actionRow);
    // Later: the press that led here may still be running in one of its buttons.
    old->hide();
    old->deleteLater();
    if (auto* again = focusedName.isEmpty() ? nullptr : m_actionRow->findChild<QWidget*>(focusedName))
        again->setFocus(Qt::OtherFocusReason);
}

void CalendarItemDetail::fitPropertyPage()
{
    // The sheet grows with the properties and only scrolls past a tall screenful.
    m_propertyPage->setMinimumHeight(std::min(m_properties->sizeHint().height(), 560));
}

QToolButton* CalendarItemDetail::actionButton(const QString& name, const QString& accessibleName)
{
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setAccessibleName(accessibleName);
    button->setToolTip(accessibleName);
    button->setAutoRaise(true);
    // Every symbol of the row stands as tall as a line of the body's text.
    const int side = qRound(QFontMetricsF(TextStyle::font(TextStyle::Size::Body, font())).height());
    button->setIconSize(QSize(side, side));
    return button;
}

QWidget* CalendarItemDetail::buildActions()
{
    auto* holder = new QWidget(this);
    holder->setObjectName(QStringLiteral("itemDetailActions"));
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);

    const int unread = actions().unreadNotes;
    QToolButton* notes = actionButton(QStringLiteral("itemDetailNotes"),
        unread > 0 ? QStringLiteral("Notes, %1 unread").arg(unread) : QStringLiteral("Notes"));
    notes->setIcon(Symbols::icon(QStringLiteral("note.text"), palette()));
    // The count stands past the symbol's corner, over the sheet, so the symbol keeps its size.
    (new CornerBadge(*notes, *this))->setCount(unread);
    // Reminders, blocks and holidays keep no notes: the button is off rather than opening an empty sheet.
    notes->setEnabled(actions().notesKind.has_value());
    connect(notes, &QToolButton::clicked, this, [this] {
        if (actions().notesKind)
            Q_EMIT notesRequested(*actions().notesKind, actions().recordId);
    });
    row->addWidget(notes);

    if (actions().files) {
        QToolButton* files = actionButton(QStringLiteral("itemDetailFiles"), QStringLiteral("Files"));
        files->setIcon(Symbols::icon(QStringLiteral("folder.fill"), palette()));
        connect(files, &QToolButton::clicked, this, [this] { Q_EMIT filesRequested(actions().recordId); });
        row->addWidget(files);
    }
    if (actions().timer) {
        m_timer = actionButton(QStringLiteral("itemDetailTimer"), QStringLiteral("Start Timer"));
        // The running time beside the symbol is small, and its digits keep one width as it counts.
        TextStyle::setSize(*m_timer, TextStyle::Size::Caption2);
        TextStyle::keepDigitsOfOneWidth(*m_timer);
        connect(m_timer, &QToolButton::clicked, this, [this] { m_state.toggleTimer(); });
        refreshTimer();
        row->addWidget(m_timer);
    }
    if (actions().progress) {
        QToolButton* progress
            = actionButton(QStringLiteral("itemDetailProgress"), QStringLiteral("Time Tracking"));
        progress->setIcon(Symbols::icon(QStringLiteral("chart.line.uptrend.xyaxis"), palette()));
        connect(progress, &QToolButton::clicked, this, &CalendarItemDetail::showTimeTracking);
        row->addWidget(progress);
    }
    if (actions().completion) {
        QToolButton* check = actionButton(QStringLiteral("itemDetailComplete"),
            actions().owner == ItemDetailActions::Owner::task ? QStringLiteral("Mark as Done")
                                                              : QStringLiteral("Record a Unit"));
        check->setIcon(Symbols::tinted(
            QStringLiteral("checkmark.circle.fill"), ReadableColor::mark(named("green"), palette())));
        connect(check, &QToolButton::clicked, this, &CalendarItemDetail::complete);
        row->addWidget(check);
    }
    row->addStretch(1);
    return holder;
}

void CalendarItemDetail::refreshTimer()
{
    if (!m_timer)
        return;
    TimerControl& timers = m_env.timers;
    const bool running = timers.isRunning();
    m_timer->setIcon(running ? Symbols::tinted(
                         QStringLiteral("stop.circle.fill"), ReadableColor::mark(named("red"), palette()))
                             : Symbols::tinted(QStringLiteral("play.circle.fill"),
                                 ReadableColor::mark(named("green"), palette())));
    const bool ownSession = running && timers.timedItemId() == actions().recordId;
    m_timer->setText(ownSession ? timers.formattedWorkTime() : QString());
    m_timer->setToolButtonStyle(ownSession ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
    const QString action = running ? QStringLiteral("Stop Timer") : QStringLiteral("Start Timer");
    m_timer->setAccessibleName(action);
    m_timer->setToolTip(action);
    m_timer->setAccessibleDescription(m_timer->text());
}

void CalendarItemDetail::showTimeTracking()
{
    const std::optional<TimeTrackingItem> tracked = m_state.timeTracking();
    if (!tracked)
        return;
    auto* view = new TimeTrackingDetailView(m_env, *tracked, {});
    ItemDetailSheet::present(view, this, QStringLiteral("Time Tracking"), &TimeTrackingDetailView::done);
}

void CalendarItemDetail::complete()
{
    if (!m_state.checkAsksForAmount()) {
        if (const std::optional<QString> failed = m_state.check())
            say(*failed);
        return;
    }
    auto* sheet = new UnitAmountSheet(actions().customUnit.value_or(QString()), m_env.theme, this);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    connect(sheet, &UnitAmountSheet::amountSubmitted, this, [this](const QString& amount) {
        if (const std::optional<QString> failed = m_state.checkAmount(amount))
            say(*failed);
    });
    sheet->open();
}

void CalendarItemDetail::say(const QString& message)
{
    m_env.prompter.inform(this, windowTitle(), message);
}
