#include "CalendarColors.h"

#include "Veyrune/Models/ItemKindWords.h"
#include "Veyrune/Models/LocalCategory.h"
#include "Veyrune/Models/LocalEntityTypeColor.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Theme/State/ColorNames.h"
#include "Veyrune/Theme/State/KindColors.h"

namespace {

// Exactly six hex digits after one optional "#", white space around them
// ignored; no sign, no names.
// Spaces around the digits are forgiven: a colour typed into another
// device's row or a tool keeps its hue rather than falling back to the kind's.
std::optional<QColor> strictHex(const QString& text)
{
    const QStringView trimmed = QStringView(text).trimmed();
    const QStringView digits = trimmed.startsWith(u'#') ? trimmed.mid(1) : trimmed;
    if (digits.size() != 6 || digits.startsWith(u'+') || digits.startsWith(u'-'))
        return std::nullopt;
    return ColorNames::colorFromHex(digits);
}

} // namespace

CalendarColors::CalendarColors(
    const QList<LocalCategory*>& categories, const QList<LocalEntityTypeColor*>& kindColors)
{
    for (const LocalCategory* category : categories)
        if (!m_categories.contains(category->localId()))
            m_categories.insert(category->localId(), strictHex(category->colorHex().value_or(QString())));
    for (const LocalEntityTypeColor* row : kindColors) {
        if (m_kinds.contains(row->entityType()))
            continue;
        if (const auto color = strictHex(row->colorHex()))
            m_kinds.insert(row->entityType(), *color);
    }
}

CalendarColors CalendarColors::read(const QList<LocalCategory*>& categories, ModelContext& context)
{
    auto rows = context.fetch<LocalEntityTypeColor>();
    return CalendarColors(categories, rows.ok() ? rows.value() : QList<LocalEntityTypeColor*> {});
}

std::optional<QColor> CalendarColors::categoryColor(const std::optional<QUuid>& categoryId) const
{
    if (!categoryId)
        return std::nullopt;
    return m_categories.value(*categoryId);
}

QColor CalendarColors::entityTypeColor(const QString& entityType) const
{
    // Most users set no kind colour: then no lowered copy of the kind is made.
    if (!m_kinds.isEmpty())
        if (const auto found = m_kinds.constFind(entityType.toLower()); found != m_kinds.cend())
            return *found;
    return defaultEntityTypeColor(entityType);
}

QColor CalendarColors::colorFor(const std::optional<QUuid>& categoryId, const QString& entityType) const
{
    // The kind's colour only when no category gives one: most items of a busy week have a category.
    if (const auto color = categoryColor(categoryId))
        return *color;
    return entityTypeColor(entityType);
}

QColor defaultEntityTypeColor(const QString& entityType)
{
    static const QColor gray = ColorNames::colorFromName(QStringLiteral("gray"));
    const std::optional<ItemKind> kind = ItemKindWords::kindInAnyCase(entityType);
    return kind ? KindColors::of(*kind) : gray;
}

Written setEntityTypeColor(const QColor& color, const QString& entityType, const StoreWrite& writer)
{
    if (!color.isValid())
        return Written::nothing();
    ModelContext& context = writer.context();
    const QString kind = entityType.toLower();
    const QString stored = QStringLiteral("#") + ColorNames::hexString(color);
    auto rows = context.fetch<LocalEntityTypeColor>(
        { .predicate = Predicate::equal(QStringLiteral("entityType"), kind),
            .sortBy = {},
            .fetchLimit = {} });
    // A store that cannot be read would not take the write either, and a row
    // made blind beside one it could not see would give the kind two colours.
    if (!rows.ok())
        return Written::nothing();
    return writer.write([&] {
        LocalEntityTypeColor* row = rows.value().isEmpty() ? nullptr : rows.value().first();
        if (!row)
            row = context.create<LocalEntityTypeColor>(kind, stored);
        row->setColorHex(stored);
        row->setUpdatedAt(Clock::now());
        row->setPending(true);
    });
}

Written setCategoryColor(const QColor& color, LocalCategory& category, const StoreWrite& writer)
{
    if (!color.isValid())
        return Written::nothing();
    return writer.write([&] {
        category.setColorHex(QStringLiteral("#") + ColorNames::hexString(color));
        category.setUpdatedAt(Clock::now());
    });
}
