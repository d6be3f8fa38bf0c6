#pragma once

#include <QString>

#include <functional>

class QBoxLayout;
class QLabel;
class QVBoxLayout;
class QWidget;
class UserDefaults;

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
// A row of the label and the field at its far end.
QWidget* labelled(const QString& label, QWidget* field, QWidget* parent);
// A labelled switch named by its key, showing `on`, telling `toggled` of each change.
QWidget* switchRow(const QString& label, const QString& key, bool on, std::function<void(bool)> toggled,
    QWidget* parent, const QString& tip = {});
// A labelled switch bound to a Boolean setting, named by its key; `tip` is
// its tooltip when not empty.
QWidget* switchRow(UserDefaults& defaults, const QString& label, const QString& key, bool fallback,
    QWidget* parent, const QString& tip = {});

} // namespace PreferencesForm
