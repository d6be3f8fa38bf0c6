#include "Platform/Backend/LiveBackend.h"
#include "Support/RunToEnd.h"
#include "Support/TestBackend.h"
#include "Support/UiTest.h"

#include "Veyrune/App/AppNotices.h"
#include "Veyrune/Detail/Appointment/AppointmentDetail.h"
#include "Veyrune/Detail/Appointment/AppointmentRescheduleSheet.h"
#include "Veyrune/Detail/Dated/DatedCancelSheet.h"
#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalAppointmentAttendee.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Sync/Domains/Dated/DatedItemSyncDomain.h"
#include "Veyrune/Sync/Engine/SyncRegistry.h"
#include "Veyrune/Sync/SyncService.h"

#include <QDateTimeEdit>
#include <QLabel>
#include <QSignalSpy>

// The appointment screen against the local backend: the owner invites an
// attendee with an account and one by address; the one with an account
// accepts on their own device. A reschedule through the sheet moves the
// appointment on the server, tells the attendees and reaches the attendee's
// device; Cancel on the window's toolbar cancels it for both.

namespace {

class AppointmentDetailRoad : public UiTest
{
protected:
    void SetUp() override
    {
        // The server stamps rows by its own clock; these devices run alike.
        Clock::reset();
        ownerId = owner.signInNewAccount();
        attendeeId = attendee.signInNewAccount();
        for (UiEnvironment* device : { &owner, &attendee })
            device->registry().add(std::make_shared<AppointmentSyncDomain>());
        start = QDateTime(Clock::now().date().addDays(3), QTime(9, 30));
        auto* appointment = owner.context().create<LocalAppointment>(QUuid::createUuid(),
            QStringLiteral("Dentist check-up"), std::nullopt, QStringLiteral("Lange Reihe 40"), std::nullopt);
        appointment->setAppointmentOwnerId(ownerId);
        appointment->setStartDate(start);
        appointment->setOriginalStartDate(start);
        appointment->setTargetDate(start.addSecs(1800));
        appointmentId = appointment->localId();
        addAttendee(QStringLiteral("Ada Attendee"), attendee.accountEmail(), attendeeId);
        addAttendee(QStringLiteral("Guest"), QStringLiteral("guest@example.test"), std::nullopt);
        ASSERT_TRUE(owner.context().save().ok());
        syncNow(owner);
        ASSERT_EQ(serverValue(QStringLiteral("title")), "Dentist check-up")
            << "the appointment is on the server";

        const AttendeeInvitations sent = runToEnd(
            owner.sync().datedItems().sendAttendeeInvitations(ItemKind::appointment, appointmentId));
        ASSERT_EQ(sent.failed, 0);
        const auto pending
            = runToEnd(attendee.sync().invitations().fetchPendingAppointmentAttendeeInvitations());
        ASSERT_TRUE(pending.ok());
        ASSERT_EQ(pending->size(), 1) << "the attendee with an account is invited in the app";
        ASSERT_TRUE(runToEnd(attendee.sync().invitations().acceptAttendeeInvitation(
                                 ItemKind::appointment, pending->first().inviteId))
                        .ok());
        syncNow(attendee);
        ASSERT_TRUE(attendeesCopy()) << "the accepted appointment reaches the attendee's device";
    }

    void addAttendee(const QString& name, const QString& email, std::optional<QUuid> user)
    {
        auto* row = owner.context().create<LocalAppointmentAttendee>(
            QUuid::createUuid(), appointmentId, user, name, email, std::nullopt, std::nullopt, std::nullopt);
        row->setRsvpStatus(QStringLiteral("pending"));
        row->setPending(true);
    }

    void syncNow(UiEnvironment& device)
    {
        ASSERT_TRUE(Ui::waitUntil([&] { return !device.sync().isSyncing(); }));
        runToEnd(device.sync().sync(SyncService::Force::Yes));
    }

    QString serverValue(const QString& column)
    {
        return LiveBackend::queryDatabase(
            QStringLiteral("SELECT coalesce(%1::text, '') FROM public.appointments WHERE id = '%2'")
                .arg(column, appointmentId.toString(QUuid::WithoutBraces)));
    }

    LocalAppointment* attendeesCopy()
    {
        auto found = attendee.context().fetchUnique<LocalAppointment>(appointmentId);
        return found ? *found : nullptr;
    }

    std::unique_ptr<AppointmentDetail> open(UiEnvironment& device)
    {
        auto screen = std::make_unique<AppointmentDetail>(device.env(), appointmentId);
        screen->resize(860, 1400);
        Ui::show(*screen);
        Ui::settle();
        return screen;
    }

    UiEnvironment owner { QUrl(TestBackend::require().url) };
    UiEnvironment attendee { QUrl(TestBackend::require().url) };
    QUuid ownerId;
    QUuid attendeeId;
    QUuid appointmentId;
    QDateTime start;
};

TEST_F(AppointmentDetailRoad, ARescheduleMovesItOnTheServerTellsTheAttendeesAndReachesThem)
{
    const QDateTime moved = start.addDays(1).addSecs(3600);
    const auto reschedule = [this](const QDateTime& to, const QString& reason) {
        auto screen = open(owner);
        Ui::click(*screen, "startDateButton");
        Ui::click(*screen, "startDateReschedule");
        Ui::settle();
        auto* sheet = screen->findChild<AppointmentRescheduleSheet*>();
        ASSERT_TRUE(sheet);
        Ui::find<QDateTimeEdit>(*sheet, "rescheduleNewDate")->setDateTime(to);
        Ui::typeInto(*sheet, "rescheduleReason", reason);
        QSignalSpy closed(sheet, &QDialog::finished);
        Ui::click(*sheet, "rescheduleConfirm");
        ASSERT_TRUE(Ui::waitUntil([&] { return closed.count() == 1; }))
            << Ui::find<QLabel>(*sheet, "rescheduleError")->text().toStdString();
    };
    const auto notices = [this] {
        return LiveBackend::queryDatabase(
            QStringLiteral("SELECT count(*) FROM veyrune_meta.functions_outbox WHERE function_name = "
                           "'send-appointment-reschedule' AND sender_id = '%1'")
                .arg(ownerId.toString(QUuid::WithoutBraces)));
    };
    reschedule(moved, QStringLiteral("  The practice moved the slot "));
    EXPECT_EQ(serverValue(QStringLiteral("lifecycle_status")), "rescheduled");
    EXPECT_EQ(serverValue(QStringLiteral("reschedule_reason")), "The practice moved the slot");
    EXPECT_EQ(serverValue(QStringLiteral("extract(epoch FROM start_date)::bigint")),
        QString::number(moved.toSecsSinceEpoch()));
    EXPECT_EQ(serverValue(QStringLiteral("extract(epoch FROM original_start_date)::bigint")),
        QString::number(start.toSecsSinceEpoch()))
        << "the first start stays the original";
    const QString notice = LiveBackend::queryDatabase(
        QStringLiteral("SELECT body::text FROM veyrune_meta.functions_outbox WHERE function_name = "
                       "'send-appointment-reschedule' AND sender_id = '%1'")
            .arg(ownerId.toString(QUuid::WithoutBraces)));
    EXPECT_TRUE(notice.contains("guest@example.test")) << "the outbox holds the attendees' notice";
    EXPECT_TRUE(notice.contains("The practice moved the slot"));

    LocalAppointment* mine = *owner.context().fetchUnique<LocalAppointment>(appointmentId);
    EXPECT_EQ(mine->startDate(), moved) << "moved here once the server has";
    EXPECT_EQ(mine->targetDate(), moved.addSecs(1800)) << "the end moves along";

    syncNow(attendee);
    ASSERT_TRUE(attendeesCopy());
    EXPECT_EQ(attendeesCopy()->startDate(), moved) << "the attendee's device has the new start";
    EXPECT_EQ(attendeesCopy()->lifecycleStatus(), "rescheduled");

    // Back to the first start is a move too: the server moves it and the attendees hear of it.
    reschedule(start, QStringLiteral("The slot came free again"));
    EXPECT_EQ(serverValue(QStringLiteral("extract(epoch FROM start_date)::bigint")),
        QString::number(start.toSecsSinceEpoch()));
    EXPECT_EQ(notices(), "2") << "each move is told";
    EXPECT_EQ(mine->startDate(), start);
}

TEST_F(AppointmentDetailRoad, CancelFromTheToolbarCancelsItForBoth)
{
    auto screen = open(owner);
    QSignalSpy dismissed(screen.get(), &AppointmentDetail::dismissRequested);
    // The window's toolbar asks the screen of the selected appointment to cancel it.
    Q_EMIT owner.notifications().cancelRequested(ItemRef { ItemKind::appointment, appointmentId });
    Ui::settle();
    auto* sheet = screen->findChild<DatedCancelSheet*>();
    ASSERT_TRUE(sheet);
    Ui::typeInto(*sheet, "cancelReason", QStringLiteral("The practice is closed"));
    Ui::click(*sheet, "cancelConfirm");
    ASSERT_TRUE(Ui::waitUntil([&] { return dismissed.count() == 1; }));
    EXPECT_NE(serverValue(QStringLiteral("cancelled_at")), "");
    syncNow(attendee);
    LocalAppointment* theirs = attendeesCopy();
    EXPECT_TRUE(!theirs || theirs->lifecycleStatus() == u"cancelled" || theirs->deletedAt())
        << "the attendee's copy is cancelled or gone";
}

} // namespace
