#include "QuickCreateEntityType.h"

#include "Veyrune/Theme/State/KindSymbols.h"

namespace QuickCreateEntityTypes {

QList<QuickCreateEntityType> allCases()
{
    using T = QuickCreateEntityType;
    return { T::task, T::goal, T::event, T::appointment, T::reminder, T::habit };
}

QString rawValue(QuickCreateEntityType type)
{
    return ItemKinds::title(itemKind(type));
}

std::optional<QuickCreateEntityType> fromRawValue(const QString& raw)
{
    for (QuickCreateEntityType type : allCases()) {
        if (rawValue(type) == raw)
            return type;
    }
    return std::nullopt;
}

QString symbol(QuickCreateEntityType type)
{
    return KindSymbols::of(itemKind(type));
}

ItemKind itemKind(QuickCreateEntityType type)
{
    switch (type) {
    case QuickCreateEntityType::task:
        return ItemKind::task;
    case QuickCreateEntityType::goal:
        return ItemKind::goal;
    case QuickCreateEntityType::event:
        return ItemKind::event;
    case QuickCreateEntityType::appointment:
        return ItemKind::appointment;
    case QuickCreateEntityType::reminder:
        return ItemKind::reminder;
    case QuickCreateEntityType::habit:
        return ItemKind::habit;
    }
    return ItemKind::task;
}

} // namespace QuickCreateEntityTypes
