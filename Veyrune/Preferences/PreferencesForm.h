#pragma once

#include <QString>

class QBoxLayout;
class QLabel;
class QVBoxLayout;
class QWidget;

// The grouped form the preferences pages share: a title, then sections,
// each with an optional header above its rows, in a scrolling page.
namespace PreferencesForm {

// The page `name` with its title; add sections to the returned column.
QVBoxLayout* page(QWidget& view, const QString& title);
// A section with an optional header; add its rows to the returned column.
QVBoxLayout* section(QVBoxLayout& page, const QString& header = {});
// Secondary text in the footnote size (or the caption size).
QLabel* note(const QString& text, QWidget* parent, bool caption = false);
// An inline error line, hidden while empty.
QLabel* errorLine(const QString& objectName, QWidget* parent);
void showError(QLabel& line, const QString& text);

} // namespace PreferencesForm
