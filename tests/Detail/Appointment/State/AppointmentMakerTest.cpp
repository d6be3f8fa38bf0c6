#include "Support/UiTest.h"

#include "Veyrune/Detail/Appointment/State/AppointmentDetailState.h"
#include "Veyrune/Detail/State/AppLinksState.h"
#include "Veyrune/Detail/State/LinkChipsState.h"
#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalAppointmentAppRef.h"
#include "Veyrune/Models/LocalAppointmentCategory.h"
#include "Veyrune/Models/LocalAppointmentTag.h"
#include "Veyrune/Models/LocalCategory.h"
#include "Veyrune/Models/LocalTag.h"
#include "Veyrune/Platform/Foundation/UuidText.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

// An appointment's category and tag links and its linked applications are
// made in the signed-in user's name: with nobody signed in, none is made.
namespace {

class AppointmentMaker : public UiTest
{
protected:
    AppointmentMaker()
    {
        appointment = ui.context().create<LocalAppointment>(
            QUuid::createUuid(), QStringLiteral("Dentist"), std::nullopt, std::nullopt, std::nullopt);
        existing = ui.context().create<LocalCategory>(
            QUuid::createUuid(), QStringLiteral("Health"), std::nullopt, std::nullopt);
        EXPECT_TRUE(ui.context().save().ok());
    }

    // Links a category by its name, a new tag by its name and an application.
    void linkEverything()
    {
        state = std::make_unique<AppointmentDetailState>(ui.env(), appointment->localId());
        state->categories().assign(existing->localId());
        state->tags().setNewName(QStringLiteral("teeth"));
        state->tags().addByName();
        ASSERT_NE(state->apps(), nullptr);
        state->apps()->add(QStringLiteral("Editor"), QStringLiteral("/usr/share/applications/editor.desktop"),
            QStringLiteral("editor.desktop"));
    }

    template <typename Model>
    qsizetype count()
    {
        return ui.context().fetchCount<Model>().value();
    }

    LocalAppointment* appointment = nullptr;
    LocalCategory* existing = nullptr;
    std::unique_ptr<AppointmentDetailState> state;
};

TEST_F(AppointmentMaker, SignedOutNoLinkTagOrApplicationIsMade)
{
    linkEverything();
    EXPECT_EQ(count<LocalAppointmentCategory>(), 0);
    EXPECT_EQ(count<LocalAppointmentTag>(), 0);
    EXPECT_EQ(count<LocalTag>(), 0) << "no tag is made for a link that cannot be";
    EXPECT_EQ(count<LocalAppointmentAppRef>(), 0);
    EXPECT_TRUE(appointment->appointmentApps().isEmpty());
}

TEST_F(AppointmentMaker, SignedInEachIsMadeInTheUsersName)
{
    const QUuid me = QUuid::createUuid();
    ui.signInOffline(me);
    linkEverything();
    const auto links = ui.context().fetch<LocalAppointmentCategory>().value();
    ASSERT_EQ(links.size(), 1);
    EXPECT_EQ(links[0]->userId(), me);
    EXPECT_EQ(links[0]->compoundId(),
        uuidText(appointment->localId()) + u'_' + uuidText(existing->localId()) + u'_' + uuidText(me));
    const auto tags = ui.context().fetch<LocalAppointmentTag>().value();
    ASSERT_EQ(tags.size(), 1);
    EXPECT_EQ(tags[0]->userId(), me);
    const auto apps = ui.context().fetch<LocalAppointmentAppRef>().value();
    ASSERT_EQ(apps.size(), 1);
    EXPECT_EQ(apps[0]->userId(), me);
}

} // namespace
