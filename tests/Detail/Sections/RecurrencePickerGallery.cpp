#include "Support/Gallery.h"
#include "Support/UiEnvironment.h"

#include "Veyrune/Detail/Sections/RecurrencePatternPicker.h"

namespace {

std::unique_ptr<QWidget> pickerWith(const RepeatRule& choice)
{
    auto picker = std::make_unique<RecurrencePatternPicker>();
    picker->setRule(choice);
    return picker;
}

const GalleryRegistration weekly { { QStringLiteral("recurrence-picker-weekly"), QSize(420, 0),
    [](UiEnvironment&) -> std::unique_ptr<QWidget> {
        RepeatRule choice;
        choice.per = DurationPer::week;
        choice.count = 2;
        choice.weekdays = { 1, 3, 5 };
        choice.endType = RecurrenceEndType::after_occurrences;
        choice.endOccurrences = 12;
        return pickerWith(choice);
    } } };

const GalleryRegistration monthly { { QStringLiteral("recurrence-picker-monthly"), QSize(420, 0),
    [](UiEnvironment&) -> std::unique_ptr<QWidget> {
        RepeatRule choice;
        choice.per = DurationPer::month;
        choice.monthDays = { 1, 15, 31 };
        choice.endType = RecurrenceEndType::on_date;
        choice.endDate = QDateTime(QDate(2026, 12, 31), QTime(9, 0));
        return pickerWith(choice);
    } } };

const GalleryRegistration yearly { { QStringLiteral("recurrence-picker-yearly"), QSize(420, 0),
    [](UiEnvironment&) -> std::unique_ptr<QWidget> {
        RepeatRule choice;
        choice.per = DurationPer::year;
        choice.months = { 3, 6, 9, 12 };
        choice.useOrdinal = true;
        choice.ordinal = RecurrenceOrdinal::last;
        choice.dayType = RecurrenceDayType::friday;
        return pickerWith(choice);
    } } };

} // namespace
