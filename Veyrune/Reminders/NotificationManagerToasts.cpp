// What the reminders show beside the desktop's notifications: the toast in
// the window that mirrors each one, and the notification of a new note.
#include "NotificationManager.h"

#include "ItemReminders.h"

#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/UuidText.h"
#include "Veyrune/Platform/Notifications/NotificationDispatcher.h"
#include "Veyrune/Platform/Notifications/NotificationPreferences.h"

#include <QTimer>

#include <cmath>

using namespace ItemReminders;

namespace {

constexpr qint64 soonestToastMs = 500;

} // namespace

void NotificationManager::notifyNoteAdded(const QUuid& noteId, const std::optional<QString>& authorName,
    const QString& itemTitle, const ItemRef& item)
{
    const QString itemKind = ItemKinds::title(item.kind);
    const QUuid& itemId = item.id;
    const QString author = authorName && !authorName->isEmpty() ? *authorName : QStringLiteral("Someone");
    NotificationContent content;
    content.title = QStringLiteral("New Note");
    content.body = author + " left a note on " + itemKind.toLower() + u' ' + quoted(itemTitle);
    content.sound = audioEnabled();
    content.categoryIdentifier = itemKind.toUpper() + QStringLiteral("_NOTE");
    content.userInfo = { { itemKind.toLower() + QStringLiteral("Id"), uuidText(itemId) },
        { QStringLiteral("noteId"), uuidText(noteId) } };
    m_dispatcher.add({ QStringLiteral("note_") + uuidText(noteId), content, Clock::now().addSecs(1) });

    if (!NotificationPreferences::read(m_defaults).toastEnabled)
        return;
    Toast toast { Toast::Kind::note, content.title, content.body, std::nullopt, itemKind, itemId };
    QTimer::singleShot(1000, this, [this, toast = toastWithSettings(toast)] { m_toasts.show(toast); });
}

void NotificationManager::scheduleMirroredToast(
    const QString& identifier, Toast toast, const QDateTime& fireAt)
{
    if (!NotificationPreferences::read(m_defaults).toastEnabled)
        return;
    const QDateTime soonest = Clock::now().addMSecs(soonestToastMs);
    m_mirroredToasts.insert_or_assign(identifier, toastWithSettings(std::move(toast)));
    m_toastWaits.add(identifier, fireAt.isValid() ? std::max(fireAt, soonest) : soonest);
}

void NotificationManager::showMirroredToast(const QString& identifier)
{
    const auto found = m_mirroredToasts.find(identifier);
    if (found == m_mirroredToasts.end())
        return;
    const Toast toast = std::move(found->second);
    m_mirroredToasts.erase(found);
    m_toasts.show(toast);
}

void NotificationManager::cancelMirroredToast(const QString& identifier)
{
    m_mirroredToasts.erase(identifier);
    m_toastWaits.remove(identifier);
}

Toast NotificationManager::toastWithSettings(Toast toast) const
{
    const NotificationPreferences preferences = NotificationPreferences::read(m_defaults);
    const double stored = preferences.toastDuration;
    toast.durationSeconds
        = std::isfinite(stored) && stored > 0 ? stored : NotificationPreferences::DefaultToastDuration;
    toast.persistent = preferences.toastPersistent;
    return toast;
}

bool NotificationManager::audioEnabled() const
{
    return NotificationPreferences::read(m_defaults).audioReminders;
}
