#include "TimeOfDaySection.h"

#include "Popover.h"

#include "Veyrune/Detail/State/DetailState.h"
#include "Veyrune/Detail/State/TimeOfDayDraft.h"
#include "Veyrune/Platform/Foundation/DateStyle.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Theme/MenuChip.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/TextStyle.h"
#include "Veyrune/Theme/ToggleChip.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <QToolButton>

namespace {

QDateTime onTheSameDay(const QDateTime& day, const QTime& time)
{
    return QDateTime(day.toLocalTime().date(), time);
}

} // namespace

TimeOfDaySection::TimeOfDaySection(const SectionInfo& info, DetailState& state, TimeOfDayDraft& draft,
    UserDefaults& defaults, QWidget* parent)
    : DetailSection(info, parent)
    , m_draft(draft)
    , m_defaults(defaults)
    , m_button(new MenuChip(QStringLiteral("timeOfDayButton"), this))
    , m_description(SectionLook::captionLabel(QString(), this))
    , m_popover(new Popover(QStringLiteral("Time of Day"), this))
    , m_customRange(new QWidget(m_popover))
    , m_customStart(new QTimeEdit(m_customRange))
    , m_customEnd(new QTimeEdit(m_customRange))
{
    // The chip opens the popover below, not a menu.
    m_button->setMenu(nullptr);
    m_button->setAccessibleName(info.title);
    headerLayout()->addWidget(m_button);
    m_description->setObjectName(QStringLiteral("timeOfDayDescription"));
    bodyLayout()->addWidget(m_description);

    auto* heading = new QLabel(QStringLiteral("Time of Day"), m_popover);
    TextStyle::setSize(*heading, TextStyle::Size::Headline);
    m_popover->content()->addWidget(heading);
    for (TimeOfDayType type : TimeOfDay::allCases()) {
        const bool custom = type == TimeOfDayType::custom;
        if (custom) {
            auto* rule = new QFrame(m_popover);
            rule->setFrameShape(QFrame::HLine);
            m_popover->content()->addWidget(rule);
        }
        auto* row = new ToggleChip(
            custom ? TimeOfDay::label(type) : TimeOfDay::label(type) + u' ' + TimeOfDay::hint(type),
            ToggleChip::Shape::pill, m_popover);
        row->setObjectName(QStringLiteral("timeOfDay_") + TimeOfDay::rawValue(type));
        row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(row, &ToggleChip::clicked, this, [this, type, custom] {
            if (custom)
                m_draft.chooseCustom();
            else
                m_draft.choosePreset(type);
            if (!m_draft.isOpen())
                m_popover->hide();
            showChoice();
            Q_EMIT edited();
        });
        m_rows.append(row);
        m_popover->content()->addWidget(row);
    }
    auto* range = new QHBoxLayout(m_customRange);
    range->setContentsMargins(0, 4, 0, 0);
    m_customStart->setObjectName(QStringLiteral("customStartTime"));
    m_customEnd->setObjectName(QStringLiteral("customEndTime"));
    for (QTimeEdit* edit : { m_customStart, m_customEnd })
        edit->setDisplayFormat(DateText::shortTimeFormat(locale()));
    range->addWidget(SectionLook::captionLabel(QStringLiteral("Between"), m_customRange));
    range->addWidget(m_customStart);
    range->addWidget(SectionLook::captionLabel(QStringLiteral("and"), m_customRange));
    range->addWidget(m_customEnd);
    m_popover->content()->addWidget(m_customRange);
    auto* buttons = new QHBoxLayout;
    auto* clear = new QPushButton(QStringLiteral("Clear"), m_popover);
    clear->setObjectName(QStringLiteral("timeOfDayClear"));
    auto* apply = new QPushButton(QStringLiteral("Apply"), m_popover);
    apply->setObjectName(QStringLiteral("timeOfDayApply"));
    apply->setDefault(true);
    buttons->addWidget(clear);
    buttons->addStretch(1);
    buttons->addWidget(apply);
    m_popover->content()->addLayout(buttons);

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
    connect(m_popover, &Popover::closed, this, [this] {
        m_button->setOpen(false);
        if (m_draft.isOpen())
            m_draft.setOpen(false);
    });
    connect(&state, &DetailState::itemWritten, this, &TimeOfDaySection::load);
}

void TimeOfDaySection::showChoice()
{
    const QList<TimeOfDayType> types = TimeOfDay::allCases();
    for (int i = 0; i < m_rows.size(); ++i)
        m_rows[i]->setChecked(types[i] == m_draft.selected());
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

void TimeOfDaySection::load()
{
    m_button->setText(m_draft.buttonLabel());
    m_button->updateGeometry();
    const QString description = m_draft.description();
    m_description->setText(description);
    m_description->setVisible(!description.isEmpty());
    SectionLook::setTextColor(*m_description, SectionLook::named(QStringLiteral("mint")));
}
