#pragma once

#include <QList>
#include <QString>

#include <utility>

class QWidget;
class TeamPickerSheet;
class UiEnvironment;

// Handing one of the owner's teams to an item from its detail screen, for
// the screens' road tests against the local backend.
namespace TeamHandover {

// A team of `owner`'s with one member per account and status ("accepted",
// "pending", "declined"), each listed under the account's address. False
// (with the test failed) when the server refused a row.
bool makeTeam(
    UiEnvironment& owner, const QString& name, const QList<std::pair<UiEnvironment*, const char*>>& members);

// Opens the team sheet from the screen's accountability card and waits until
// `team` shows in it; throws when it does not.
TeamPickerSheet& openTeamSheet(QWidget& screen, const QString& team);

} // namespace TeamHandover
