#pragma once

#include "Veyrune/Teams/State/TeamMember.h"

#include <QString>

#include <optional>

class QComboBox;
class QDialog;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSize;
class QWidget;

// What the team sheets share: their frame, heading, section titles, the
// role picker, the red error line and the row of Cancel and the action.
namespace TeamSheetParts {

void dress(QDialog& sheet, const QString& objectName, const QString& title, const QSize& minimum);
QLabel* heading(const QString& text, QWidget* parent);
QLabel* sectionTitle(const QString& text, QWidget* parent);
// "Viewer" then "Participant".
QComboBox* rolePicker(QWidget* parent);
TeamMemberRole roleAt(int index);
int indexOf(TeamMemberRole role);
QLabel* errorLine(const QString& objectName, QWidget* parent);
void showError(QLabel& line, const std::optional<QString>& text);
// Cancel at the start, the action (the default button) at the end.
QHBoxLayout* buttonRow(QPushButton* cancel, QPushButton* action);

} // namespace TeamSheetParts
