#pragma once

#include <QDateTime>
#include <QString>

// The texts lists and detail screens show beside a due date: "Today",
// "Overdue 3 days", "> 2 months" … measured from the program's clock in the
// local calendar, in calendar days (tomorrow at any hour is "1 day").
// Callers colour them; these give plain text.

// One unit, the largest that is not zero: "Today", "Overdue by 1 day"
// (yesterday evening too), "Overdue > 1 month", or dueDateLabelFuture() for a
// later day.
QString dueDateLabel(const QDateTime& date);

// Up to three units, years first: "Today", "Overdue by 1 year, 2 months, 3 days",
// "2 months, 3 days".
QString detailedDueDateLabel(const QDateTime& date);

// The distance to the date in one unit, without "Today" or "Overdue":
// "5 days", "> 2 months", "> 1 year"; a past date gives the distance back to it.
QString dueDateLabelFuture(const QDateTime& date);

// What a row or a screen shows in place of a date none is stored for: "No date".
QString noDateLabel();
