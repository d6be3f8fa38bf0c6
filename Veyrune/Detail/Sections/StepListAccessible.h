#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// The steps list on the accessibility bus. Its rows are painted by one
// delegate, so the stock list would announce each row as a bare title; here
// each row is a list item that says its title and due text and can be
// ticked, with its painted parts as children: the tick box (toggled), the
// title, and the due-date and delete buttons (pressed), each acting as a
// click on it does.
namespace StepListAccessible {

// The factory Qt asks for the interface of a StepListView; installed once
// by the first list made.
QAccessibleInterface* factory(const QString& className, QObject* object);

} // namespace StepListAccessible
