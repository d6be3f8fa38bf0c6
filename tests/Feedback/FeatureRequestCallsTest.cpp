#include "Support/SilentServer.h"
#include "Support/UiTest.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Models/LocalFeatureRequest.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Persistence/LiveQuery.h"
#include "Veyrune/Sync/AdminCalls.h"
#include "Veyrune/Sync/FeatureRequestCalls.h"

#include <QSignalSpy>
#include <QTest>

// The feature-request calls against a server that answers what each case
// says: what a load stores, and which answers count as failures.

namespace {

const QUuid Me = QUuid::fromString(QStringLiteral("11111111-1111-4111-8111-111111111111"));
const QUuid Other = QUuid::fromString(QStringLiteral("22222222-2222-4222-8222-222222222222"));
const QUuid First = QUuid::fromString(QStringLiteral("AAAAAAAA-0000-4000-8000-000000000001"));
const QUuid Kept = QUuid::fromString(QStringLiteral("AAAAAAAA-0000-4000-8000-000000000002"));

QByteArray requestRow(const QUuid& id, const char* status)
{
    return QStringLiteral(R"({"id":"%1","user_id":"%2","title":"Dark mode","description":"Please",)"
                          R"("status":%3,"created_at":"2026-03-01T10:00:00.123456+00:00",)"
                          R"("updated_at":"2026-03-01T10:00:00Z","deleted_at":null,"vote_count":null})")
        .arg(id.toString(QUuid::WithoutBraces), Other.toString(QUuid::WithoutBraces),
            QString::fromLatin1(status))
        .toUtf8();
}

QByteArray vote(const QUuid& request, const QUuid& user)
{
    return QStringLiteral(
        R"({"id":"%1","feature_request_id":"%2","user_id":"%3","created_at":"2026-03-01T10:00:00Z"})")
        .arg(QUuid::createUuid().toString(QUuid::WithoutBraces), request.toString(QUuid::WithoutBraces),
            user.toString(QUuid::WithoutBraces))
        .toUtf8();
}

class FeatureRequestCallsTest : public testing::Test
{
protected:
    FeatureRequestCallsTest()
    {
        Log::discard();
        ui.signInOffline(Me);
    }
    ~FeatureRequestCallsTest() override { Log::setSink({}); }

    // Runs the call, answering its requests in turn; its result.
    template <typename T>
    T answered(QCoro::Task<T> call, const QList<std::pair<QByteArray, int>>& answers)
    {
        std::optional<T> result;
        auto run = [](QCoro::Task<T> task, std::optional<T>& into) -> QCoro::Task<void> {
            into = co_await std::move(task);
        }(std::move(call), result);
        for (const auto& [body, status] : answers) {
            if (!QTest::qWaitFor([this] { return server.waitingRequests() > 0; }, 5000)) {
                ADD_FAILURE() << "no request came for the answer " << body.constData();
                break;
            }
            server.answerOne(body, status);
        }
        EXPECT_TRUE(QTest::qWaitFor([&result] { return result.has_value(); }, 5000));
        EXPECT_EQ(server.waitingRequests(), 0) << "a request nobody expected";
        return result.value_or(T {});
    }

    void load(const QByteArray& requests, const QByteArray& votes)
    {
        answered<bool>(
            [](QCoro::Task<void> task) -> QCoro::Task<bool> {
                co_await std::move(task);
                co_return true;
            }(FeatureRequestCalls::fetch(ui.backend(), ui.context())),
            { { requests, 200 }, { votes, 200 } });
    }

    LocalFeatureRequest* row(const QUuid& id) { return *ui.context().fetchUnique<LocalFeatureRequest>(id); }

    PinnedClock clock { UiTest::now() };
    SilentServer server;
    UiEnvironment ui { QUrl(server.url()) };
};

TEST_F(FeatureRequestCallsTest, ALoadCountsVotesAndLeavesPendingRowsAlone)
{
    auto* local = ui.context().insert(std::make_unique<LocalFeatureRequest>(Kept, Me,
        QStringLiteral("Mine, unsent"), QString(), QStringLiteral("pending"), Clock::now(), Clock::now()));
    local->setPending(true);
    ASSERT_TRUE(ui.context().save().ok());

    load("[" + requestRow(First, "null") + "," + requestRow(Kept, "\"planned\"") + "]",
        "[" + vote(First, Me) + "," + vote(First, Other) + "," + vote(First, QUuid::createUuid()) + "]");

    LocalFeatureRequest* first = row(First);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->status(), QStringLiteral("pending"));
    EXPECT_EQ(first->voteCount(), 3);
    EXPECT_TRUE(first->hasUserVoted());
    EXPECT_FALSE(first->pending());
    EXPECT_EQ(row(Kept)->title(), QStringLiteral("Mine, unsent"));
    EXPECT_EQ(row(Kept)->status(), QStringLiteral("pending"));
    EXPECT_EQ(row(Kept)->voteCount(), 0);

    // The same answer again touches nothing: nobody is told of a change.
    LiveQuery<LocalFeatureRequest> shown(ui.context());
    (void)shown.results();
    QSignalSpy changes(&shown, &LiveQueryBase::changed);
    load("[" + requestRow(First, "null") + "]",
        "[" + vote(First, Me) + "," + vote(First, Other) + "," + vote(First, QUuid::createUuid()) + "]");
    EXPECT_EQ(changes.size(), 0);
}

TEST_F(FeatureRequestCallsTest, AFailedVoteReadChangesNothing)
{
    load("[" + requestRow(First, "\"planned\"") + "]", "[" + vote(First, Me) + "]");
    load("[" + requestRow(First, "\"completed\"") + "]", R"({"message":"boom"})");
    EXPECT_EQ(row(First)->status(), QStringLiteral("planned"));
}

TEST_F(FeatureRequestCallsTest, ASubmissionCountsOnlyWhenTheServerCreatedIt)
{
    const Result<void> refused = answered(FeatureRequestCalls::submit(ui.backend(), ui.context(),
                                              QStringLiteral("Idea"), QStringLiteral("Why")),
        { { "", 204 } });
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().message, FeatureRequestCalls::SendFailed);
    EXPECT_EQ(*ui.context().fetchCount<LocalFeatureRequest>(), 0);

    const Result<void> created = answered(FeatureRequestCalls::submit(ui.backend(), ui.context(),
                                              QStringLiteral("Idea"), QStringLiteral("Why")),
        { { "", 201 } });
    EXPECT_TRUE(created);
    const QList<LocalFeatureRequest*> rows = *ui.context().fetch<LocalFeatureRequest>();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first()->status(), QStringLiteral("pending"));
    EXPECT_EQ(rows.first()->createdAt(), rows.first()->updatedAt());
}

TEST_F(FeatureRequestCallsTest, AStatusChangeOrDeletionMustTouchARow)
{
    load("[" + requestRow(First, "\"planned\"") + "]", "[]");
    const QByteArray touched = "[" + requestRow(First, "\"completed\"") + "]";
    struct Case
    {
        QByteArray body;
        int status;
        bool succeeds;
    };
    for (const Case& c :
        { Case { touched, 201, false }, Case { "[]", 200, false }, Case { touched, 200, true } }) {
        const Result<void> changed = answered(
            FeatureRequestCalls::updateStatus(ui.backend(), ui.context(), First, QStringLiteral("completed")),
            { { c.body, c.status } });
        EXPECT_EQ(changed.ok(), c.succeeds) << c.status << c.body.constData();
        EXPECT_EQ(row(First)->status(), c.succeeds ? QStringLiteral("completed") : QStringLiteral("planned"));
    }
    const Result<void> refused
        = answered(FeatureRequestCalls::remove(ui.backend(), ui.context(), First), { { touched, 201 } });
    EXPECT_FALSE(refused);
    EXPECT_TRUE(row(First));
    const Result<void> removed
        = answered(FeatureRequestCalls::remove(ui.backend(), ui.context(), First), { { touched, 200 } });
    EXPECT_TRUE(removed);
    EXPECT_FALSE(row(First));
}

TEST_F(FeatureRequestCallsTest, AVoteWhoseCheckFailedSendsNothing)
{
    load("[" + requestRow(First, "\"planned\"") + "]", "[]");
    const Result<void> toggled
        = answered(FeatureRequestCalls::toggleVote(ui.backend(), ui.context(), First), { { "oops", 500 } });
    EXPECT_FALSE(toggled);
    EXPECT_EQ(row(First)->voteCount(), 0);
    EXPECT_FALSE(row(First)->hasUserVoted());
}

TEST_F(FeatureRequestCallsTest, OnlyABooleanTrueMakesAnAdministrator)
{
    for (const QByteArray& body : { QByteArray("null"), QByteArray("1"), QByteArray("\"true\"") })
        EXPECT_FALSE(answered(AdminCalls::isCurrentUserAdmin(ui.backend()), { { body, 200 } }))
            << body.constData();
    EXPECT_TRUE(answered(AdminCalls::isCurrentUserAdmin(ui.backend()), { { "true", 200 } }));
}

} // namespace
