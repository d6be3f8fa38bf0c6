#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// A PaintedListView on the accessibility bus. Its rows are painted by one
// delegate, so the stock list would announce each row as a bare text; here
// each row is a list item with the delegate's name and description for it
// and its row action, and the row's painted parts are its children: buttons
// that are pressed, check boxes that are toggled, texts that are read, each
// acting as a click on it does.
namespace PaintedListAccessible {

// The factory Qt asks for the interface of a PaintedListView (and of every
// list derived from it); installed once by the first list made.
QAccessibleInterface* factory(const QString& className, QObject* object);

} // namespace PaintedListAccessible
