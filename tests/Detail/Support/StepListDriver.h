#pragma once

#include "Veyrune/Detail/Sections/StepRowDelegate.h"

#include <QModelIndex>
#include <QString>
#include <QStringList>

class QWidget;

// The steps card draws its steps in one list view, so a step is not a widget
// to find by name: these find a step's row by its title and act on it as a
// user would, by clicking the part of the row that does the job.
namespace StepListDriver {

// The row of the step titled `title` in the screen's "stepList"; a missing
// one ends the test with the titles that are shown.
QModelIndex row(const QWidget& root, const QString& title);

void click(const QWidget& root, const QString& title, StepRowDelegate::Part part);
// Clicks the square of the step's tick box itself, not the title beside it.
void clickTickBox(const QWidget& root, const QString& title);

// Drags the step titled `title` over the list and drops it on the upper
// half of the row `toRow` (the row count: below the last row), as a drag
// of the list's own row arrives.
void drag(const QWidget& root, const QString& title, int toRow);
// The titles in the order the list shows them.
QStringList titles(const QWidget& root);

QString dueText(const QWidget& root, const QString& title);
bool ticked(const QWidget& root, const QString& title);

} // namespace StepListDriver
