#pragma once

#include <QList>
#include <QString>

#include <optional>

// A row of capsules of which one stored value is selected: an item's status,
// a habit's type. The status card draws any of them.
class PillChoice
{
public:
    struct Option
    {
        QString rawValue;
        QString label;
        // A SectionLook colour name; the selected capsule is filled with it.
        QString colorName;
    };

    virtual ~PillChoice() = default;

    virtual const QList<Option>& choices() const = 0;
    // The option the stored value selects, if any.
    virtual std::optional<QString> selected() const = 0;
    // The user picks an option.
    virtual void select(const QString& rawValue) = 0;
    // A line under the row that follows the choice; empty for none.
    virtual QString caption() const { return {}; }
};
