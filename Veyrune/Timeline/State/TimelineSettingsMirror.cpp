#include "Veyrune/Timeline/State/TimelineSettingsMirror.h"

#include "Veyrune/Models/LocalTimelineSettings.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Persistence/BackgroundSave.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Timeline/State/TimelineSettings.h"

namespace {

const QString tag = QStringLiteral("[TimelineSettingsManager]");

const QString positionKey = QStringLiteral("timeline.position");
const QString heightKey = QStringLiteral("timeline.height");
const QString allSpacesKey = QStringLiteral("timeline.allSpaces");
const QString floatingKey = QStringLiteral("timeline.floating");
const QString visibleKey = QStringLiteral("timeline.visible");
const QString screenIndexKey = QStringLiteral("timeline.screenIndex");
const QString autoResizeKey = QStringLiteral("timeline.autoResize");
const QString transparentKey = QStringLiteral("timeline.transparentBackground");

template <typename T, typename Get, typename Set>
bool copyIfDifferent(LocalTimelineSettings& record, const T& value, Get get, Set set)
{
    if ((record.*get)() == value)
        return false;
    (record.*set)(value);
    return true;
}

} // namespace

TimelineSettingsMirror::TimelineSettingsMirror(ModelContext& context, UserDefaults& defaults)
    : m_context(context)
    , m_defaults(defaults)
{ }

LocalTimelineSettings* TimelineSettingsMirror::recordOf(const QUuid& userId)
{
    FetchDescriptor<LocalTimelineSettings> descriptor;
    descriptor.predicate = Predicate::equal(QStringLiteral("userId"), userId);
    auto records = m_context.fetch(descriptor);
    return records && !records->isEmpty() ? records->first() : nullptr;
}

void TimelineSettingsMirror::storeToDefaults(const QUuid& userId)
{
    const LocalTimelineSettings* record = recordOf(userId);
    if (!record)
        return;
    m_defaults.set(positionKey, record->position());
    m_defaults.set(heightKey, TimelineSettings::sanitizedHeight(record->height()));
    m_defaults.set(allSpacesKey, record->allSpaces());
    m_defaults.set(floatingKey, record->floating());
    m_defaults.set(visibleKey, record->visible());
    m_defaults.set(screenIndexKey, record->screenIndex());
    m_defaults.set(autoResizeKey, record->autoResize());
    m_defaults.set(transparentKey, record->transparentBackground());
    Log::line(
        tag, Log::Marker::Pull, QStringLiteral("Copied the stored timeline settings into the user defaults"));
}

Result<void> TimelineSettingsMirror::defaultsToStore(const QUuid& userId, bool firstSyncDone)
{
    LocalTimelineSettings* record = recordOf(userId);
    if (!record) {
        if (!firstSyncDone)
            return {};
        record = m_context.create<LocalTimelineSettings>(std::optional(userId));
    }
    const double storedHeight = m_defaults.number(heightKey, 0.0);
    const double height = TimelineSettings::sanitizedHeight(
        storedHeight == 0.0 ? TimelineSettings::defaultHeight : storedHeight);
    using R = LocalTimelineSettings;
    bool changed = false;
    changed |= copyIfDifferent(
        *record, m_defaults.string(positionKey, QStringLiteral("top")), &R::position, &R::setPosition);
    changed |= copyIfDifferent(*record, height, &R::height, &R::setHeight);
    changed
        |= copyIfDifferent(*record, m_defaults.boolean(allSpacesKey, false), &R::allSpaces, &R::setAllSpaces);
    changed
        |= copyIfDifferent(*record, m_defaults.boolean(floatingKey, false), &R::floating, &R::setFloating);
    changed |= copyIfDifferent(*record, m_defaults.boolean(visibleKey, false), &R::visible, &R::setVisible);
    changed |= copyIfDifferent(
        *record, m_defaults.integer(screenIndexKey, 0), &R::screenIndex, &R::setScreenIndex);
    changed |= copyIfDifferent(
        *record, m_defaults.boolean(autoResizeKey, false), &R::autoResize, &R::setAutoResize);
    changed |= copyIfDifferent(*record, m_defaults.boolean(transparentKey, false), &R::transparentBackground,
        &R::setTransparentBackground);
    if (!changed)
        return {};
    record->setUpdatedAt(Clock::now());
    record->setPending(true);
    if (!saveInBackground(m_context, tag, QStringLiteral("The timeline settings")))
        return Error { QStringLiteral("The timeline settings were not saved") };
    Log::line(tag, Log::Marker::Push,
        QStringLiteral("Copied the user defaults into the stored timeline settings, marked as pending"));
    return {};
}
