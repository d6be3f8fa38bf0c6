#pragma once

#include <QDateTime>
#include <QString>

// The texts lists and detail screens show beside a due date: "Today",
// "Overdue 3 days", "> 2 months" … measured from the program's clock in the
// local calendar. Callers colour them; these give plain text.

// One unit, the largest that is not zero: "Today", "Overdue 0 days" (earlier
// today is still today; yesterday evening is 0 whole days ago), "Overdue > 1 month", or
// dueDateLabelFuture() for a later day.
QString dueDateLabel(const QDateTime& date);

// Up to three units, years first: "Today", "Overdue by 1 year, 2 months, 3 days",
// "2 months, 3 days".
QString detailedDueDateLabel(const QDateTime& date);

// The distance to the date in one unit, without "Today" or "Overdue":
// "5 days", "> 2 months", "> 1 year"; a past date gives the distance back to it.
QString dueDateLabelFuture(const QDateTime& date);
