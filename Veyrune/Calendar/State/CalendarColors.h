#pragma once

#include "Veyrune/App/StoreWrite.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

class LocalCategory;
class LocalEntityTypeColor;
class ModelContext;

// The colour of a calendar item: its category's colour, else the colour the
// user chose for its kind, else the kind's own default. Built once per
// rebuild from the categories and the stored kind colours.
class CalendarColors
{
public:
    CalendarColors() = default;
    CalendarColors(const QList<LocalCategory*>& categories, const QList<LocalEntityTypeColor*>& kindColors);
    // Reads the stored kind colours from the context; a failed fetch counts as none stored.
    static CalendarColors read(const QList<LocalCategory*>& categories, ModelContext& context);

    // The colour of the first category with that id, when its text is six hex digits.
    std::optional<QColor> categoryColor(const std::optional<QUuid>& categoryId) const;
    // The kind's colour, named in any letter case ("Goal", "goal"); gray for no kind.
    QColor entityTypeColor(const QString& entityType) const;
    QColor colorFor(const std::optional<QUuid>& categoryId, const QString& entityType) const;

private:
    QHash<QUuid, std::optional<QColor>> m_categories;
    QHash<QString, QColor> m_kinds;
};

// The default colour of a kind: goal yellow, task blue, event purple,
// appointment green, reminder orange, habit teal, odyssey indigo, else gray.
QColor defaultEntityTypeColor(const QString& entityType);

// Stores the user's colour for a kind as "#" and six upper-case hex digits,
// on its existing row or a new one, marked for the next sync. A failed
// fetch writes nothing, so no second row of the same kind can appear.
Written setEntityTypeColor(const QColor& color, const QString& entityType, const StoreWrite& writer);

// Stores a category's colour picked in the calendar's filter as "#" and six
// upper-case hex digits, stamped for the next sync, and saves; an invalid
// colour writes nothing.
Written setCategoryColor(const QColor& color, LocalCategory& category, const StoreWrite& writer);
