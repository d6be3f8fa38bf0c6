#pragma once

#include <QModelIndex>
#include <QString>
#include <QStringList>

class QWidget;

// A painted list (an item's attendees, its steps) draws its rows in one
// view, so a row and its buttons are not widgets to find by name: these find
// a row by the name the accessibility bus reads for it and act on its parts
// as a user would, by clicking where the part is drawn.
namespace PaintedListDriver {

// The row named `rowName` in the list named `list`; a missing one ends the
// test with the rows that are shown.
QModelIndex row(const QWidget& root, const QString& list, const QString& rowName);
// The rows' names in the order shown.
QStringList rowNames(const QWidget& root, const QString& list);
// The names of the row's parts (its texts and buttons) in reading order.
QStringList partNames(const QWidget& root, const QString& list, const QString& rowName);
// What the bus says after the row's name (an attendee's reply).
QString description(const QWidget& root, const QString& list, const QString& rowName);
// Clicks the middle of the row's part named `partName`; a missing one ends
// the test with the parts the row shows.
void click(const QWidget& root, const QString& list, const QString& rowName, const QString& partName);

} // namespace PaintedListDriver
