#include "LaunchResources.h"

#include "Veyrune/MainWindow/State/EntryText.h"
#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalAppointmentAppRef.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalEventAppRef.h"

namespace {

template <typename Item, typename AppRef>
LaunchResources resourcesOf(const Item& item, const QList<AppRef*>& refs, std::optional<QUuid> ownerId)
{
    LaunchResources resources;
    resources.title = item.title();
    resources.webLink = LaunchResources::webAddress(item.location());
    for (const AppRef* ref : refs)
        resources.apps.append(LinkedApp::of(*ref));
    if (item.shortcutEnabled() && item.shortcutName() && !item.shortcutName()->isEmpty())
        resources.shortcutName = item.shortcutName();
    resources.ownerId = ownerId;
    return resources;
}

} // namespace

LaunchResources LaunchResources::of(const LocalEvent& event)
{
    return resourcesOf(event, event.eventApps(), event.eventOwnerId());
}

LaunchResources LaunchResources::of(const LocalAppointment& appointment)
{
    return resourcesOf(appointment, appointment.appointmentApps(), appointment.appointmentOwnerId());
}

std::optional<QString> LaunchResources::webAddress(const std::optional<QString>& location)
{
    if (!location || location->isEmpty())
        return std::nullopt;
    const QString trimmed = EntryText::trimmed(*location);
    const QString lowered = trimmed.toLower();
    if (lowered.startsWith(u"https://") || lowered.startsWith(u"http://"))
        return trimmed;
    return std::nullopt;
}

bool LaunchResources::any() const
{
    return webLink || !apps.isEmpty() || shortcutName;
}
