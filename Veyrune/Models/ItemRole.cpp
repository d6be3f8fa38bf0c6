#include "ItemRole.h"

#include "ItemFamily.h"
#include "RawValueMatch.h"

namespace ItemRoles {

namespace {

constexpr std::array<QStringView, 6> rawValues { u"viewer", u"coach", u"mentor", u"participant",
    u"contributor", u"editor" };

bool isDated(ItemKind kind)
{
    return visitFamily(kind, [](auto family) { return decltype(family)::dated; });
}

} // namespace

QList<ItemRole> allCases()
{
    return RawValueMatch::allCases<ItemRole>(rawValues);
}

QString rawValue(ItemRole role)
{
    return rawValues[std::size_t(role)].toString();
}

std::optional<ItemRole> fromRawValue(QStringView text)
{
    return RawValueMatch::caseOf<ItemRole>(text, rawValues);
}

std::optional<ItemRole> fromRawValue(const QString& text)
{
    return fromRawValue(QStringView(text));
}

std::optional<ItemRole> fromRawValue(const std::optional<QString>& text)
{
    return text ? fromRawValue(QStringView(*text)) : std::nullopt;
}

std::optional<ItemRole> fromAnyCase(QStringView text)
{
    return fromRawValue(text.toString().toLower());
}

bool mayEdit(ItemKind kind, std::optional<ItemRole> role)
{
    if (role == ItemRole::contributor || role == ItemRole::editor)
        return true;
    return role == ItemRole::participant && !isDated(kind);
}

bool isDatedRole(std::optional<ItemRole> role)
{
    return role == ItemRole::viewer || role == ItemRole::contributor || role == ItemRole::editor;
}

} // namespace ItemRoles
