#include "DateSection.h"

#include "Popover.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Detail/State/DetailState.h"
#include "Veyrune/Detail/State/GuardedItemDate.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/ClockText.h"
#include "Veyrune/Theme/AccentTint.h"
#include "Veyrune/Theme/ButtonLook.h"
#include "Veyrune/Theme/MenuChip.h"
#include "Veyrune/Theme/MonthCalendar.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/State/DueDateLabels.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QCalendarWidget>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

DateSection::DateSection(
    const SectionInfo& info, DetailState& state, GuardedItemDate& date, Actions actions, QWidget* parent)
    : DetailSection(info, parent)
    , m_state(state)
    , m_date(date)
    , m_actions(std::move(actions))
    , m_button(new MenuChip(info.key.widgetName(u"Button"), this))
    , m_caption(SectionLook::captionLabel(QString(), this))
    , m_title(info.title)
{
    // The chip opens the date's popover (or the locked date's prompt), not a menu.
    m_button->setMenu(nullptr);
    m_button->setAccessibleName(info.title);
    // The date reads at the third title size, as the cards' amounts do.
    TextStyle::setSize(*m_button, TextStyle::Size::Title3);
    headerLayout()->addWidget(m_button);
    m_caption->setObjectName(info.key.widgetName(u"Caption"));
    bodyLayout()->addWidget(m_caption);

    connect(m_button, &QToolButton::clicked, this, &DateSection::open);
    connect(&state, &DetailState::itemWritten, this, &DateSection::load);
}

QString DateSection::dateText(const QDate& date)
{
    // The locale's short date with the full year and two-digit day and month;
    // a locale that names the month in it ("10 Feb 2026") keeps the name.
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    format.replace(QRegularExpression(QStringLiteral("y+")), QStringLiteral("yyyy"));
    format.replace(QRegularExpression(QStringLiteral("(?<!M)M{1,2}(?!M)")), QStringLiteral("MM"));
    format.replace(QRegularExpression(QStringLiteral("(?<!d)d{1,2}(?!d)")), QStringLiteral("dd"));
    return QLocale().toString(date, format);
}

namespace {

void enlarge(QWidget& picker, qreal factor)
{
    picker.setFont(TextStyle::scaled(picker.font(), factor));
}

// "Clear" removes the date: it reads as the destructive one.
QPushButton* clearButton(const SectionKey& key, QWidget* parent)
{
    auto* clear = new QPushButton(QStringLiteral("Clear"), parent);
    clear->setObjectName(key.widgetName(u"Clear"));
    TextStyle::setColor(*clear, TextStyle::Color::Error);
    return clear;
}

} // namespace

QString DateSection::timeText(const QTime& time)
{
    return ClockText::text(time);
}

QTimeEdit* DateSection::makeTimeField(const SectionKey& key, QWidget* parent)
{
    auto* field = new QTimeEdit(parent);
    field->setObjectName(key.widgetName(u"Time"));
    field->setAccessibleName(QStringLiteral("Time"));
    field->setDisplayFormat(ClockText::format());
    // A typed hour is taken once the field is left or Return pressed, not digit by digit.
    field->setKeyboardTracking(false);
    return field;
}

std::pair<QPushButton*, QPushButton*> DateSection::addQuickPicks(
    Popover& popover, const SectionKey& key, QuickPicks placed)
{
    auto* quick = new QHBoxLayout;
    auto* today = new QPushButton(QStringLiteral("Today"), &popover);
    today->setObjectName(key.widgetName(u"Today"));
    auto* tomorrow = new QPushButton(QStringLiteral("Tomorrow"), &popover);
    tomorrow->setObjectName(key.widgetName(u"Tomorrow"));
    quick->setSpacing(8);
    quick->addWidget(today);
    if (placed == QuickPicks::apart)
        quick->addStretch(1);
    quick->addWidget(tomorrow);
    if (placed == QuickPicks::together)
        quick->addStretch(1);
    popover.content()->addLayout(quick);
    return { today, tomorrow };
}

QLabel* DateSection::pickerCaption(const QString& text, QWidget* parent)
{
    QLabel* caption = SectionLook::secondaryLabel(text, parent);
    TextStyle::setSize(*caption, TextStyle::Size::Subheadline, QFont::Medium);
    return caption;
}

void DateSection::addPickerBlock(
    Popover& popover, const QString& caption, QWidget& picker, Qt::Alignment placed)
{
    auto* block = new QVBoxLayout;
    block->setSpacing(12);
    block->addWidget(pickerCaption(caption, &popover), 0, Qt::AlignHCenter);
    block->addWidget(&picker, 0, placed);
    popover.content()->addLayout(block);
}

void DateSection::setPicks(Picks picks)
{
    m_actions.picks = picks;
}

void DateSection::setEmptyText(const QString& text)
{
    m_emptyText = text;
    load();
}

void DateSection::setChipLook(const MenuChip::Look& look)
{
    m_button->setLook(look);
}

void DateSection::setCalendarLook(qreal scale, const ThemeManager& theme)
{
    m_calendarLook = { scale, &theme };
}

void DateSection::setPopoverRoom(const QMargins& margins, int spacing)
{
    m_popoverRoom = { margins, spacing };
}

// The popover and its calendar are made when first opened: a screen is
// opened far more often than its dates are changed.
void DateSection::buildPopover()
{
    m_popover = new Popover(m_title, this);
    m_calendar = new MonthCalendar(m_title, m_popover);
    const auto [today, tomorrow] = addQuickPicks(*m_popover, key());
    m_calendar->setObjectName(key().widgetName(u"Calendar"));
    const bool live = m_actions.picks == Picks::Live || m_actions.picks == Picks::Stay;
    // A live popover stands its captioned date and time apart, as a dated item's pickers do.
    if (m_actions.picks == Picks::Live) {
        m_popover->content()->setContentsMargins(24, 24, 24, 24);
        m_popover->content()->setSpacing(24);
        m_popover->setMinimumWidth(300);
        addPickerBlock(*m_popover, QStringLiteral("Date"), *m_calendar);
    } else {
        m_popover->content()->addWidget(m_calendar);
    }
    // Picks that wait for Apply stand their quick picks, calendar and buttons well apart;
    // a goal's or task's date popover does too, with 10 more at its sides.
    if (m_actions.picks == Picks::OnApply) {
        m_popover->content()->setContentsMargins(12, 12, 12, 12);
        m_popover->content()->setSpacing(34);
    } else if (m_actions.picks == Picks::AtOnce) {
        m_popover->content()->setContentsMargins(22, 12, 22, 12);
        m_popover->content()->setSpacing(34);
    }
    if (m_popoverRoom) {
        m_popover->content()->setContentsMargins(m_popoverRoom->first);
        m_popover->content()->setSpacing(m_popoverRoom->second);
    }
    if (m_actions.pickTime) {
        m_time = makeTimeField(key(), m_popover);
        addPickerBlock(*m_popover, QStringLiteral("Time"), *m_time, Qt::AlignHCenter);
    }
    // A live popover's pickers are its whole content: drawn larger than its words, the time most.
    if (m_actions.picks == Picks::Live) {
        enlarge(*m_calendar, 1.15);
        if (m_time)
            enlarge(*m_time, 1.3);
    }
    auto* clearRow = new QHBoxLayout;
    clearRow->setSpacing(8);
    if (m_calendarLook) {
        enlarge(*m_calendar, m_calendarLook->first);
        AccentTint::follow(*m_calendar, *m_calendarLook->second);
    } else if (m_actions.picks == Picks::Live) {
        // A live popover's pickers mark their choice in the theme's accent.
        AccentTint::follow(*m_calendar, m_state.env().theme);
        if (m_time)
            AccentTint::follow(*m_time, m_state.env().theme);
    }
    QPushButton* clear = clearButton(key(), m_popover);
    const bool onApply = m_actions.picks == Picks::OnApply;
    if (!onApply)
        clearRow->addStretch(1);
    clearRow->addWidget(clear);
    if (m_actions.clearCentred)
        clearRow->addStretch(1);
    m_popover->content()->addLayout(clearRow);

    // A choice closes the popover at once, so the card's new caption is
    // never hidden under it; a day is chosen by a click or by Return.
    const auto choose = [this](const std::function<void()>& action) {
        action();
        m_popover->hide();
        Q_EMIT edited();
    };
    // Where picks wait for Apply or are live, the quick picks store their day and the popover stays.
    const auto stay = [this](const std::function<void()>& action) {
        action();
        Q_EMIT edited();
        promptOnceLocked();
    };
    const auto quick = [choose, stay, onApply, live](const std::function<void()>& action) {
        if (!onApply && !live)
            return choose(action);
        stay(action);
    };
    connect(today, &QPushButton::clicked, this, [this, quick] { quick(m_actions.today); });
    connect(tomorrow, &QPushButton::clicked, this, [this, quick] { quick(m_actions.tomorrow); });
    connect(clear, &QPushButton::clicked, this, [this, choose] { choose(m_actions.clear); });
    if (onApply) {
        auto* cancel = new QPushButton(QStringLiteral("Cancel"), m_popover);
        cancel->setObjectName(key().widgetName(u"Cancel"));
        auto* apply = new QPushButton(QStringLiteral("Apply"), m_popover);
        apply->setObjectName(key().widgetName(u"Apply"));
        apply->setDefault(true);
        ButtonLook::setFilled(*apply);
        clearRow->addStretch(1);
        clearRow->addWidget(cancel);
        clearRow->addWidget(apply);
        connect(cancel, &QPushButton::clicked, this, [this] {
            m_picked.reset();
            m_popover->hide();
        });
        connect(apply, &QPushButton::clicked, this, [this, choose] {
            const std::optional<QDate> day = std::exchange(m_picked, std::nullopt);
            choose([this, day] {
                if (day)
                    m_actions.pick(*day);
            });
        });
        // The day marked chosen, whether clicked or walked to with the keys;
        // not the one the popover shows on opening.
        connect(m_calendar, &QCalendarWidget::selectionChanged, this, [this] {
            if (!m_showingValue)
                m_picked = m_calendar->selectedDate();
        });
    } else {
        for (const auto picked : { &QCalendarWidget::clicked, &QCalendarWidget::activated })
            connect(m_calendar, picked, this, [this, choose, stay, live](const QDate& day) {
                const auto pick = [this, day] { m_actions.pick(day); };
                live ? stay(pick) : choose(pick);
            });
    }
    if (m_time) {
        // The field holds the time alone; the day is the one the popover shows.
        connect(m_time, &QTimeEdit::timeChanged, this, [this](const QTime& time) {
            m_actions.pickTime(QDateTime(m_timeDay, time));
            Q_EMIT edited();
            promptOnceLocked();
        });
    }
    connect(m_popover, &Popover::closed, this, [this] {
        m_button->setOpen(false);
        m_date.setOpen(false);
    });
}

std::pair<QString, QColor> DateSection::dueCaption(const std::optional<QDateTime>& date, Past past)
{
    if (!date)
        return {};
    const bool late = past == Past::Late && *date < Clock::now();
    return { detailedDueDateLabel(*date),
        SectionLook::named(late ? QStringLiteral("red") : QStringLiteral("mint")) };
}

namespace {

constexpr int PromptWidth = 300;

} // namespace

// The locked date's prompt: why the pickers are gone, and the way on.
void DateSection::buildPrompt()
{
    m_prompt = new Popover(m_title, this);
    m_prompt->setObjectName(key().widgetName(u"Prompt"));
    m_prompt->content()->setSpacing(24);
    m_prompt->content()->setContentsMargins(24, 24, 24, 24);
    m_prompt->setFixedWidth(PromptWidth);
    connect(m_prompt, &Popover::closed, this, [this] { m_button->setOpen(false); });
    auto* heading = new QLabel(QStringLiteral("Reschedule Appointment"), m_prompt);
    TextStyle::setSize(*heading, TextStyle::Size::Headline, QFont::DemiBold);
    heading->setAlignment(Qt::AlignHCenter);
    m_prompt->content()->addWidget(heading);
    auto* why = SectionLook::captionLabel(
        QStringLiteral("This appointment already has a start date. To change it, use the reschedule option "
                       "which will notify all attendees."),
        m_prompt);
    why->setWordWrap(true);
    why->setAlignment(Qt::AlignHCenter);
    const QMargins around = m_prompt->content()->contentsMargins();
    why->setFixedWidth(PromptWidth - around.left() - around.right());
    m_prompt->content()->addWidget(why);
    auto* reschedule = new QPushButton(QStringLiteral("Reschedule"), m_prompt);
    reschedule->setObjectName(key().widgetName(u"Reschedule"));
    Symbols::setInkIcon(*reschedule, QStringLiteral("calendar.badge.clock"));
    reschedule->setDefault(true);
    // The way on stands out: its symbol and words sit 20 in from its sides and 10 from its top and bottom.
    const QFontMetrics words(reschedule->font());
    const QSize icon = reschedule->iconSize();
    reschedule->setMinimumSize(icon.width() + 4 + words.horizontalAdvance(reschedule->text()) + 2 * 20,
        std::max(icon.height(), words.height()) + 2 * 10);
    m_prompt->content()->addWidget(reschedule, 0, Qt::AlignHCenter);
    connect(reschedule, &QPushButton::clicked, this, [this] {
        m_prompt->hide();
        m_actions.reschedule();
    });
}

// The pick that commits an appointment's first start locks it: the pickers
// give way to the prompt at once, so no later pick in them moves the start
// without its attendees being told.
void DateSection::promptOnceLocked()
{
    if (!m_actions.locked || !m_actions.locked() || !m_popover || !m_popover->isVisible())
        return;
    m_popover->hide();
    open();
}

void DateSection::open()
{
    if (m_actions.locked && m_actions.locked()) {
        if (!m_prompt)
            buildPrompt();
        m_button->setOpen(true);
        m_prompt->openBelow(m_button);
        return;
    }
    if (!m_popover)
        buildPopover();
    m_date.setOpen(true);
    showPickerValue();
    m_button->setOpen(true);
    m_popover->openBelow(m_button);
}

// The popover's fields show the last value picked on this screen, else the stored date, else now.
void DateSection::showPickerValue()
{
    const QDateTime value = m_date.draft().pickerValue(m_date.stored());
    m_showingValue = true;
    m_calendar->setSelectedDate(m_picked.value_or(value.toLocalTime().date()));
    m_showingValue = false;
    if (m_time) {
        const QSignalBlocker quiet(m_time);
        m_timeDay = value.toLocalTime().date();
        m_time->setTime(value.toLocalTime().time());
    }
}

void DateSection::load()
{
    // The chip shows what is stored, as the item's row and the calendar do;
    // only the popover's calendar starts from today when nothing is.
    const std::optional<QDateTime> stored = m_date.stored();
    QString chip = m_emptyText.isEmpty() ? noDateLabel() : m_emptyText;
    if (stored) {
        const QDateTime shown = stored->toLocalTime();
        chip = dateText(shown.date());
        if (m_actions.pickTime)
            chip += u' ' + timeText(shown.time());
    }
    m_button->setText(chip);
    m_button->updateGeometry();
    if (m_popover && m_popover->isVisible())
        showPickerValue();
    const auto [text, color] = m_actions.caption();
    m_caption->setVisible(!text.isEmpty());
    m_caption->setText(text);
    SectionLook::setTextColor(*m_caption, color);
}
