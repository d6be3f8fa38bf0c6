#include "Veyrune/Calendar/State/RescheduleSheetState.h"

#include <QCoreApplication>
#include <QCoro/QCoroSignal>
#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

// The reschedule sheet's confirm without a window: it waits for its move,
// keeps a failure in words, and closes only once the move has ended well.
namespace {

// A move the test lets end when it says so, with the outcome it chose.
struct HeldMove
{
    RescheduleSheetState::Carry carry()
    {
        return [this](RescheduleSheetState::Move move) {
            moves.append(move);
            return held(this);
        };
    }

    void end(Written outcome)
    {
        ending = std::move(outcome);
        // Any signal of the gate releases the awaiting move.
        gate.setObjectName(gate.objectName() + QStringLiteral("x"));
    }

    static QCoro::Task<Written> held(HeldMove* self)
    {
        co_await qCoro(&self->gate, &QObject::objectNameChanged);
        co_return self->ending;
    }

    QObject gate;
    Written ending = Written::nothing();
    QList<RescheduleSheetState::Move> moves;
};

const QDateTime three(QDate(2026, 3, 2), QTime(15, 0), QTimeZone("Europe/Berlin"));

TEST(RescheduleSheetState, TheConfirmWaitsForItsMoveAndClosesOnlyOnAGoodEnd)
{
    const struct
    {
        const char* name;
        Written outcome;
        bool closes;
    } cases[] = {
        { "saved", Written::saved(), true },
        { "nothing to move", Written::nothing(), true },
        { "failed", Written::failed(QStringLiteral("Your change could not be saved: disk full")), false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HeldMove move;
        RescheduleSheetState state(move.carry());
        QSignalSpy closed(&state, &RescheduleSheetState::confirmed);
        state.confirm({ three, QStringLiteral("Clash") });
        EXPECT_TRUE(state.isRescheduling());
        state.confirm({ three.addSecs(3600), QString() });
        ASSERT_EQ(move.moves.size(), 1) << "a second confirm while the first runs moves nothing";
        EXPECT_EQ(move.moves[0].start, three);
        EXPECT_EQ(move.moves[0].reason, "Clash");
        EXPECT_EQ(closed.count(), 0) << "the sheet stays while the move runs";

        move.end(c.outcome);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !state.isRescheduling(); }, 10'000));
        EXPECT_EQ(closed.count(), c.closes ? 1 : 0);
        EXPECT_EQ(state.failure(), c.outcome.message());
    }
}

// A failure stays in words until the next try, which may close the sheet.
TEST(RescheduleSheetState, AFailedMoveCanBeTriedAgain)
{
    HeldMove move;
    RescheduleSheetState state(move.carry());
    QSignalSpy closed(&state, &RescheduleSheetState::confirmed);
    state.confirm({ three, QString() });
    move.end(Written::failed(QStringLiteral("The appointment keeps its start: offline")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state.isRescheduling(); }, 10'000));
    EXPECT_EQ(state.failure(), "The appointment keeps its start: offline");

    state.confirm({ three, QString() });
    EXPECT_TRUE(state.failure().isEmpty()) << "the new try is not shown as failed";
    move.end(Written::saved());
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed.count() == 1; }, 10'000));
    EXPECT_EQ(move.moves.size(), 2);
}

// Without a move of its own (a series asks which occurrences after it), the sheet closes on its confirm.
TEST(RescheduleSheetState, WithoutAMoveTheConfirmClosesAtOnce)
{
    RescheduleSheetState state({});
    QSignalSpy closed(&state, &RescheduleSheetState::confirmed);
    state.confirm({ three, QString() });
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(state.isRescheduling());
}

} // namespace
