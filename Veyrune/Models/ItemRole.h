#pragma once

#include "ItemKind.h"

#include <QList>
#include <QString>

#include <optional>

// A partner's role on a shared item, in the server's words. An item keeps
// the role as the server sent it (`partnerRole`: shown as it came, and a
// role while present at all); what a role may do is read from here alone,
// on the case that text names.
enum class ItemRole { viewer, coach, mentor, participant, contributor, editor };

namespace ItemRoles {

QList<ItemRole> allCases();
QString rawValue(ItemRole role);
// The server's word exactly (case-sensitive); another text, or none, is no
// role: a capitalised "Editor" edits nothing.
std::optional<ItemRole> fromRawValue(QStringView text);
std::optional<ItemRole> fromRawValue(const QString& text);
std::optional<ItemRole> fromRawValue(const std::optional<QString>& text);
// The same regardless of letter case, for the partner lists' labels, which
// name a "COACH" as a coach.
std::optional<ItemRole> fromAnyCase(QStringView text);
// The stored role of a shared item (its `partnerRole`) as a case.
template <typename Item>
std::optional<ItemRole> of(const Item& item)
{
    return fromRawValue(item.partnerRole());
}

// Whether a partner in `role` may change a shared item of `kind`, as the
// server lets them: on events and appointments a contributor or an editor
// (a viewer reads only), on the other kinds a participant too (a coach, a
// mentor and a viewer advise and change nothing).
bool mayEdit(ItemKind kind, std::optional<ItemRole> role);
// Whether `role` is one an event or appointment is shared in (viewer,
// contributor, editor): such a partner sees what is kept for contributors.
bool isDatedRole(std::optional<ItemRole> role);

} // namespace ItemRoles
