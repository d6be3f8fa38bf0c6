#pragma once

#include "SectionKey.h"

#include <QList>
#include <QString>

#include <optional>

// The open registry of detail-screen sections: each kind lists its sections
// in the order its screen shows them, each with its key, its card's title and
// the program's symbol beside that title. A kind's screen gives a factory per name
// (DetailPage::build); a section only one kind has is listed here like a
// shared one and switched like one.
struct SectionInfo
{
    SectionKey key;
    QString title;
    QString icon;
};

namespace DetailSections {

// The names shared code refers to; a kind may list sections of any name.
namespace Name {
inline const QString header = QStringLiteral("Header");
inline const QString description = QStringLiteral("Description");
inline const QString status = QStringLiteral("Status");
inline const QString priority = QStringLiteral("Priority");
inline const QString difficulty = QStringLiteral("Difficulty");
inline const QString startDate = QStringLiteral("StartDate");
inline const QString targetDate = QStringLiteral("TargetDate");
inline const QString timeOfDay = QStringLiteral("TimeOfDay");
inline const QString targetDuration = QStringLiteral("TargetDuration");
inline const QString repeats = QStringLiteral("Repeats");
inline const QString notifications = QStringLiteral("Notifications");
inline const QString categories = QStringLiteral("Categories");
inline const QString tags = QStringLiteral("Tags");
inline const QString accountability = QStringLiteral("Accountability");
inline const QString location = QStringLiteral("Location");
inline const QString attendees = QStringLiteral("Attendees");
inline const QString contributors = QStringLiteral("Contributors");
inline const QString steps = QStringLiteral("Steps");
inline const QString apps = QStringLiteral("Apps");
inline const QString shortcuts = QStringLiteral("Shortcuts");
inline const QString banner = QStringLiteral("Banner");
} // namespace Name

// Whose screen: the item's own, or a participant's view of a shared goal or
// habit (the goal's keeps the goal's switches; the habit's has none).
enum class View { own, participant };

// The cards under a goal's, task's, event's or appointment's header that stand
// together, closer than the page's blocks (a kind without one of them simply
// has no such card).
const QStringList& firstCards();

// The kind's sections in screen order.
const QList<SectionInfo>& of(ItemKind kind, View view = View::own);
// One section of the kind by name; none when the kind has no such section.
std::optional<SectionInfo> find(ItemKind kind, QStringView name, View view = View::own);
// The key of the kind's section `name`, switched as the kind's list says
// (a key of a name the kind does not list is switched).
SectionKey key(ItemKind kind, const QString& name, View view = View::own);

} // namespace DetailSections
