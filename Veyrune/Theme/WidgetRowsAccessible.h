#pragma once

class QAbstractItemView;

// A list whose rows may carry widgets of their own (a section's header with
// its filter and sort buttons) on the accessibility bus. The stock list
// offers only its cells, so a widget set on a row is never reached; here
// each row is a list item named by the model (its accessible text, else its
// display text, with its accessible description), pressed as Return
// activates it, showing while it lies in view, and a row's widget is the
// row's child, with every control in it.
namespace WidgetRowsAccessible {

// Gives `view` (and the views made after it) that face; an interface the
// stock one made for it while it was being built is dropped.
void expose(QAbstractItemView& view);

} // namespace WidgetRowsAccessible
