#pragma once

#include <QObject>

#include <optional>

// The special days ("Veyrune Days") whose modal the main window presents once
// a year each, while the holiday preferences enable them.
class SpecialDays : public QObject
{
    Q_OBJECT

public:
    enum class Day { Reflection, Gratitude };

    using QObject::QObject;

    // On a special day whose modal has not been shown this year, asks for the modal.
    virtual void checkForSpecialDay() = 0;
    // Records this year's modal as shown and stops asking for it.
    virtual void dismiss() = 0;
    virtual bool shouldShowModal() const = 0;
    virtual std::optional<Day> currentDay() const = 0;

Q_SIGNALS:
    void changed();
};
