#include "TimeOfDaySection.h"

#include "ChoiceRow.h"
#include "Popover.h"

#include "Veyrune/Detail/State/DetailState.h"
#include "Veyrune/Detail/State/TimeOfDayDraft.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Theme/ButtonLook.h"
#include "Veyrune/Theme/Divider.h"
#include "Veyrune/Theme/MenuChip.h"
#include "Veyrune/Theme/ScrollPage.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/State/VeyruneTheme.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The popover's width and the height of its scrolling list of choices.
constexpr int popoverWidth = 320;
constexpr int choicesHeight = 220;

QDateTime onTheSameDay(const QDateTime& day, const QTime& time)
{
    return QDateTime(day.toLocalTime().date(), time);
}

} // namespace

TimeOfDaySection::TimeOfDaySection(const SectionInfo& info, DetailState& state, TimeOfDayDraft& draft,
    UserDefaults& defaults, ThemeManager& theme, QWidget* parent)
    : DetailSection(info, parent)
    , m_draft(draft)
    , m_defaults(defaults)
    , m_theme(theme)
    , m_button(new MenuChip(QStringLiteral("timeOfDayButton"), this))
    , m_description(SectionLook::captionLabel(QString(), this))
    , m_popover(new Popover(QStringLiteral("Time of Day"), this))
    , m_customRange(new QWidget)
    , m_customStart(new QTimeEdit(m_customRange))
    , m_customEnd(new QTimeEdit(m_customRange))
{
    // The chip opens the popover below, not a menu.
    m_button->setMenu(nullptr);
    m_button->setAccessibleName(info.title);
    setChipSize(TextStyle::Size::Subheadline);
    headerLayout()->addWidget(m_button);
    m_description->setObjectName(QStringLiteral("timeOfDayDescription"));
    bodyLayout()->addWidget(m_description);

    m_popover->setFixedWidth(popoverWidth);
    m_popover->content()->setContentsMargins(16, 16, 16, 16);
    m_popover->content()->setSpacing(0);
    auto* heading = new QLabel(QStringLiteral("Time of Day"), m_popover);
    TextStyle::setSize(*heading, TextStyle::Size::Headline);
    m_popover->content()->addWidget(heading);
    m_popover->content()->addSpacing(12);
    auto* list = new QWidget;
    buildChoices(list);
    m_choices
        = ScrollPage::wrap(list, QStringLiteral("Times of day"), m_popover, ScrollPage::Fill::SeeThrough);
    m_choices->setObjectName(QStringLiteral("timeOfDayChoices"));
    m_choices->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_choices->setFixedHeight(choicesHeight);
    m_popover->content()->addWidget(m_choices);
    m_popover->content()->addSpacing(12);
    buildButtons();

    connect(m_button, &QToolButton::clicked, this, [this] {
        m_draft.setOpen(true);
        showChoice();
        m_button->setOpen(true);
        m_popover->openBelow(m_button);
    });
    connect(m_customStart, &QTimeEdit::timeChanged, this,
        [this](const QTime& time) { m_draft.setCustomStart(onTheSameDay(m_draft.customStart(), time)); });
    connect(m_customEnd, &QTimeEdit::timeChanged, this,
        [this](const QTime& time) { m_draft.setCustomEnd(onTheSameDay(m_draft.customEnd(), time)); });
    connect(m_popover, &Popover::closed, this, [this] {
        m_button->setOpen(false);
        if (m_draft.isOpen())
            m_draft.setOpen(false);
    });
    connect(&m_theme, &ThemeManager::themeChanged, this, &TimeOfDaySection::showChoice);
    connect(&state, &DetailState::itemWritten, this, &TimeOfDaySection::load);
}

void TimeOfDaySection::buildChoices(QWidget* list)
{
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(8);
    for (TimeOfDayType type : TimeOfDay::allCases()) {
        const bool custom = type == TimeOfDayType::custom;
        if (custom)
            rows->addWidget(Divider::line(list));
        auto* row = new ChoiceRow(
            custom ? TimeOfDay::label(type) : TimeOfDay::label(type) + u' ' + TimeOfDay::hint(type), list);
        row->setObjectName(QStringLiteral("timeOfDay_") + TimeOfDay::rawValue(type));
        connect(row, &QAbstractButton::clicked, this, [this, type, custom] {
            if (custom)
                m_draft.chooseCustom();
            else
                m_draft.choosePreset(type);
            if (!m_draft.isOpen())
                m_popover->hide();
            showChoice();
            if (custom)
                revealCustomRange();
            Q_EMIT edited();
        });
        m_rows.append(row);
        rows->addWidget(row);
    }
    auto* range = new QHBoxLayout(m_customRange);
    range->setContentsMargins(0, 4, 0, 0);
    range->setSpacing(8);
    m_customStart->setObjectName(QStringLiteral("customStartTime"));
    m_customStart->setAccessibleName(QStringLiteral("Start time"));
    m_customEnd->setObjectName(QStringLiteral("customEndTime"));
    m_customEnd->setAccessibleName(QStringLiteral("End time"));
    range->addWidget(SectionLook::captionLabel(QStringLiteral("Between"), m_customRange));
    range->addWidget(m_customStart);
    range->addWidget(SectionLook::captionLabel(QStringLiteral("and"), m_customRange));
    range->addWidget(m_customEnd);
    range->addStretch(1);
    rows->addWidget(m_customRange);
    rows->addStretch(1);
}

void TimeOfDaySection::buildButtons()
{
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    auto* clear = new QPushButton(QStringLiteral("Clear"), m_popover);
    clear->setObjectName(QStringLiteral("timeOfDayClear"));
    auto* apply = new QPushButton(QStringLiteral("Apply"), m_popover);
    apply->setObjectName(QStringLiteral("timeOfDayApply"));
    apply->setDefault(true);
    ButtonLook::setFilled(*apply);
    buttons->addWidget(clear);
    buttons->addStretch(1);
    buttons->addWidget(apply);
    m_popover->content()->addLayout(buttons);
    connect(clear, &QPushButton::clicked, this, [this] {
        m_draft.clear();
        m_popover->hide();
        Q_EMIT edited();
    });
    connect(apply, &QPushButton::clicked, this, [this] {
        m_draft.apply();
        m_popover->hide();
        Q_EMIT edited();
    });
}

void TimeOfDaySection::showChoice()
{
    const QList<TimeOfDayType> types = TimeOfDay::allCases();
    const QColor mark = VeyruneThemes::accentColor(m_theme.theme(), palette());
    for (int i = 0; i < m_rows.size(); ++i) {
        m_rows[i]->setChecked(types[i] == m_draft.selected());
        m_rows[i]->setMarkColor(mark);
    }
    m_customRange->setVisible(m_draft.selected() == TimeOfDayType::custom);
    const bool twentyFour = m_defaults.boolean(QStringLiteral("profile.use24HourFormat"), false);
    for (QTimeEdit* edit : { m_customStart, m_customEnd })
        edit->setDisplayFormat(twentyFour ? QStringLiteral("HH:mm") : QStringLiteral("h:mm AP"));
    const QSignalBlocker quietStart(m_customStart);
    const QSignalBlocker quietEnd(m_customEnd);
    m_customStart->setTime(m_draft.customStart().toLocalTime().time());
    m_customEnd->setTime(m_draft.customEnd().toLocalTime().time());
    m_popover->adjustSize();
}

// The window's editors open under the last row, below the list's fold: the
// list scrolls so that the user sees them appear.
void TimeOfDaySection::revealCustomRange()
{
    QWidget* list = m_choices->widget();
    list->layout()->activate();
    const int width = m_choices->viewport()->width();
    const int height = list->heightForWidth(width);
    list->resize(width, height > 0 ? height : list->sizeHint().height());
    m_choices->ensureWidgetVisible(m_customRange, 0, 0);
}

void TimeOfDaySection::setChipLook(const MenuChip::Look& look)
{
    m_button->setLook(look);
}

void TimeOfDaySection::setChipSize(TextStyle::Size size)
{
    TextStyle::setSize(*m_button, size);
}

void TimeOfDaySection::setChoicesHeight(int height)
{
    m_choices->setFixedHeight(height);
}

void TimeOfDaySection::load()
{
    m_button->setText(m_draft.buttonLabel());
    m_button->updateGeometry();
    const QString description = m_draft.description();
    m_description->setText(description);
    m_description->setVisible(!description.isEmpty());
    SectionLook::setTextColor(*m_description, SectionLook::named(QStringLiteral("mint")));
}
