#include "TeamHandover.h"

#include "Support/TeamMembership.h"
#include "Support/UiEnvironment.h"
#include "Support/UiTest.h"

#include "Veyrune/Backend/RecordCoding.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Sync/SyncService.h"
#include "Veyrune/Teams/TeamPickerSheet.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace TeamHandover {

bool makeTeam(
    UiEnvironment& owner, const QString& name, const QList<std::pair<UiEnvironment*, const char*>>& members)
{
    const QUuid team = QUuid::createUuid();
    const QString ownerId = RecordCoding::uuidText(*owner.backend().auth().currentUserId());
    const auto written = runToEnd(owner.backend()
                                      .from(QStringLiteral("teams"))
                                      .insert(QJsonObject { { "id", RecordCoding::uuidText(team) },
                                          { "owner_id", ownerId }, { "name", name } })
                                      .execute());
    EXPECT_TRUE(written.ok()) << "the team " << name.toStdString();
    if (!written)
        return false;
    for (const auto& [member, status] : members) {
        const auto joined = addTeamMembership(owner.backend(),
            { { "team_id", RecordCoding::uuidText(team) },
                { "user_id", RecordCoding::uuidText(*member->backend().auth().currentUserId()) },
                { "email", member->accountEmail() }, { "invited_by", ownerId } },
            QString::fromLatin1(status), &member->backend());
        EXPECT_TRUE(joined.ok()) << "the membership of " << member->accountEmail().toStdString();
        if (!joined)
            return false;
    }
    return true;
}

TeamPickerSheet& openTeamSheet(QWidget& screen, const QString& team)
{
    Ui::click(screen, "assignTeam");
    TeamPickerSheet* sheet = nullptr;
    EXPECT_TRUE(Ui::waitUntil([&] {
        sheet = screen.findChild<TeamPickerSheet*>();
        // A row added to the shown sheet is shown by its layout a turn later.
        const QWidget* row = sheet ? sheet->findChild<QWidget*>(QStringLiteral("team_") + team) : nullptr;
        return row && row->isVisible();
    }));
    if (!sheet)
        throw std::runtime_error("the team sheet did not open");
    return *sheet;
}

} // namespace TeamHandover
