#include "NotificationPickerState.h"

#include "DetailState.h"

NotificationPickerState::NotificationPickerState(
    DetailState& state, std::unique_ptr<NotificationPickerMember> member, QObject* parent)
    : QObject(parent)
    , m_state(state)
    , m_member(std::move(member))
{
    connect(&m_state, &DetailState::storeChanged, this, &NotificationPickerState::changed);
    if (m_member->watchesItemTimes())
        m_state.watch<ItemTimes>(
            [](DetailItem& item) { return item.times(); }, [this](const ItemTimes&) { refresh(); });
}

NotificationPickerState::~NotificationPickerState() = default;

std::optional<NotificationSetting> NotificationPickerState::setting() const
{
    return m_member->read();
}

bool NotificationPickerState::ensureRecord()
{
    const bool made = !m_member->read();
    const bool there = m_member->ensureRecord();
    if (made && there)
        Q_EMIT changed();
    return there;
}

template <typename Change>
void NotificationPickerState::change(Change edit)
{
    std::optional<NotificationSetting> setting = m_member->read();
    if (!setting)
        return;
    edit(*setting);
    m_member->write(*setting);
    Q_EMIT changed();
}

void NotificationPickerState::setEnabled(bool enabled)
{
    change([enabled](NotificationSetting& s) { s.enabled = enabled; });
}

void NotificationPickerState::setTiming(NotificationTiming timing)
{
    change([timing](NotificationSetting& s) { s.timing = timing; });
    if (timing == NotificationTiming::custom)
        openSheet();
}

void NotificationPickerState::setAlarm(bool alarm)
{
    change([alarm](NotificationSetting& s) { s.alarm = alarm; });
}

QString NotificationPickerState::timingLabel() const
{
    const auto shown = setting();
    return NotificationTimingText::label(shown ? shown->timing : NotificationTiming::none);
}

bool NotificationPickerState::isShown() const
{
    return setting().has_value() || m_state.signedInUser().has_value();
}

QString NotificationPickerState::customSummary() const
{
    const auto shown = setting();
    return (shown ? shown->lead : CustomLead {}).summary();
}

std::optional<QString> NotificationPickerState::statusText() const
{
    return m_member->statusText();
}

void NotificationPickerState::refresh()
{
    m_member->refresh();
    Q_EMIT changed();
}

void NotificationPickerState::openSheet()
{
    const auto shown = setting();
    if (!shown)
        return;
    m_draft = shown->lead;
    Q_EMIT sheetChanged();
}

const CustomLead& NotificationPickerState::draft() const
{
    static const CustomLead none;
    return m_draft ? *m_draft : none;
}

void NotificationPickerState::step(CustomLead::Part part, int delta)
{
    if (!m_draft)
        return;
    m_draft->step(part, delta);
    Q_EMIT sheetChanged();
}

QString NotificationPickerState::sheetExplanation() const
{
    return QStringLiteral("Notification will be sent %1 before the %2's scheduled time.")
        .arg(draft().description(), m_member->sheetNoun());
}

// The steppers move a draft that Done writes: "Cancel" leaves the record as
// the sheet found it, as Cancel does on every other sheet of the program,
// rather than keeping counts the user meant to throw away.
void NotificationPickerState::cancelSheet()
{
    m_draft.reset();
    Q_EMIT sheetChanged();
}

void NotificationPickerState::finishSheet()
{
    if (!m_draft)
        return;
    const CustomLead lead = *m_draft;
    m_draft.reset();
    setCustomLead(lead);
    Q_EMIT sheetChanged();
}

void NotificationPickerState::setCustomLead(const CustomLead& lead)
{
    change([lead](NotificationSetting& s) {
        s.lead = CustomLead::clamped(lead.weeks, lead.days, lead.hours, lead.minutes);
        s.timing = NotificationTiming::custom;
    });
}
