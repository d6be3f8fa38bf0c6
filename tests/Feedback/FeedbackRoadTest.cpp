#include "Sync/SyncTestSupport.h"

#include "Support/TestBackend.h"
#include "Support/UiEnvironment.h"

#include "Veyrune/Feedback/State/SupportForm.h"
#include "Veyrune/Models/LocalFeatureRequest.h"
#include "Veyrune/Sync/AdminCalls.h"
#include "Veyrune/Sync/FeatureRequestCalls.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <libpq-fe.h>

#include <gtest/gtest.h>

// The feature-request board and the support mail on the local backend: two
// users and an administrator, each on a device of their own.

namespace {

// One statement as the cluster's superuser; the first value of its first row.
QString superuser(const char* sql, const QString& parameter)
{
    PGconn* connection = PQconnectdb(TestBackend::require().databaseUrl.toUtf8().constData());
    const QByteArray value = parameter.toUtf8();
    const char* values[] = { value.constData() };
    PGresult* result = PQexecParams(connection, sql, 1, nullptr, values, nullptr, nullptr, 0);
    EXPECT_TRUE(PQresultStatus(result) == PGRES_TUPLES_OK || PQresultStatus(result) == PGRES_COMMAND_OK)
        << PQerrorMessage(connection);
    const QString first = PQntuples(result) > 0 ? QString::fromUtf8(PQgetvalue(result, 0, 0)) : QString();
    PQclear(result);
    PQfinish(connection);
    return first;
}

class FeedbackRoadTest : public testing::Test
{
protected:
    void SetUp() override
    {
        const TestAccount a = TestAccount::create();
        const TestAccount b = TestAccount::create();
        const TestAccount admin = TestAccount::create();
        ann.signIn(a);
        ben.signIn(b);
        boss.signIn(admin);
        superuser("UPDATE public.users SET is_admin = true WHERE id = $1::uuid RETURNING id",
            admin.userId.toString(QUuid::WithoutBraces));
    }

    static LocalFeatureRequest* request(TestDevice& device, const QString& title)
    {
        runToEnd(FeatureRequestCalls::fetch(device.client(), device.context()));
        const Result<QList<LocalFeatureRequest*>> rows = device.context().fetch<LocalFeatureRequest>();
        for (LocalFeatureRequest* row : rows.value()) {
            if (row->title() == title)
                return row;
        }
        return nullptr;
    }

    TestDevice ann;
    TestDevice ben;
    TestDevice boss;
};

TEST_F(FeedbackRoadTest, RequestsAreVotedOnAndManagedByTheirRules)
{
    const QString title = QStringLiteral("Road idea %1").arg(QUuid::createUuid().toString(QUuid::Id128));
    ASSERT_TRUE(
        runToEnd(FeatureRequestCalls::submit(ann.client(), ann.context(), title, QStringLiteral("Why not"))));
    LocalFeatureRequest* seen = request(ben, title);
    ASSERT_TRUE(seen);
    const QUuid id = seen->localId();
    EXPECT_EQ(seen->voteCount(), 0);

    // Ben votes, and takes it back; the counts follow on every device.
    ASSERT_TRUE(runToEnd(FeatureRequestCalls::toggleVote(ben.client(), ben.context(), id)));
    EXPECT_EQ(request(ben, title)->voteCount(), 1);
    EXPECT_TRUE(request(ben, title)->hasUserVoted());
    EXPECT_EQ(request(ann, title)->voteCount(), 1);
    EXPECT_FALSE(request(ann, title)->hasUserVoted());
    ASSERT_TRUE(runToEnd(FeatureRequestCalls::toggleVote(ben.client(), ben.context(), id)));
    EXPECT_EQ(request(ann, title)->voteCount(), 0);

    // A second vote of Ben's on one request is refused by the server.
    ASSERT_TRUE(runToEnd(FeatureRequestCalls::toggleVote(ben.client(), ben.context(), id)));
    const QJsonObject duplicate { { "id", QUuid::createUuid().toString(QUuid::WithoutBraces) },
        { "feature_request_id", id.toString(QUuid::WithoutBraces) },
        { "user_id", ben.client().auth().currentUser()->id.toString(QUuid::WithoutBraces) } };
    QueryBuilder again = ben.client().from(QStringLiteral("feature_request_votes"));
    again.insert(duplicate);
    EXPECT_FALSE(runToEnd(again.rows()));
    EXPECT_EQ(request(ann, title)->voteCount(), 1);

    // Only an administrator sets the status; Ben is told his change failed.
    const Result<void> bens = runToEnd(
        FeatureRequestCalls::updateStatus(ben.client(), ben.context(), id, QStringLiteral("completed")));
    ASSERT_FALSE(bens);
    EXPECT_EQ(bens.error().message, FeatureRequestCalls::SendFailed);
    EXPECT_EQ(request(ben, title)->status(), QStringLiteral("pending"));
    EXPECT_FALSE(runToEnd(AdminCalls::isCurrentUserAdmin(ben.client())));
    EXPECT_TRUE(runToEnd(AdminCalls::isCurrentUserAdmin(boss.client())));
    ASSERT_TRUE(request(boss, title));
    ASSERT_TRUE(runToEnd(
        FeatureRequestCalls::updateStatus(boss.client(), boss.context(), id, QStringLiteral("planned"))));
    EXPECT_EQ(request(ann, title)->status(), QStringLiteral("planned"));

    // Ben cannot delete Ann's request; the administrator can.
    EXPECT_FALSE(runToEnd(FeatureRequestCalls::remove(ben.client(), ben.context(), id)));
    ASSERT_TRUE(runToEnd(FeatureRequestCalls::remove(boss.client(), boss.context(), id)));
    EXPECT_FALSE(*boss.context().fetchUnique<LocalFeatureRequest>(id));
    EXPECT_EQ(superuser("SELECT count(*) FROM public.feature_requests WHERE id = $1::uuid",
                  id.toString(QUuid::WithoutBraces)),
        QStringLiteral("0"));
}

TEST(SupportRoadTest, TheMessageReachesTheOutboxWithItsCheckedAddress)
{
    UiEnvironment ui(QUrl(TestBackend::require().url));
    const QUuid user = ui.signInNewAccount();
    SupportForm form(ui.env());
    form.loadUserEmail();
    EXPECT_EQ(form.userEmail(), ui.accountEmail());
    form.setSubject(QStringLiteral("The calendar froze"));
    form.setCategory(SupportForm::Category::Problem);
    form.setDescription(QStringLiteral("It froze after I switched weeks."));
    runToEnd(form.submit());
    EXPECT_TRUE(form.showSuccess());
    const QJsonObject body = QJsonDocument::fromJson(
        superuser("SELECT body::text FROM veyrune_meta.functions_outbox WHERE sender_id = $1::uuid "
                  "AND function_name = 'send-support-email'",
            user.toString(QUuid::WithoutBraces))
            .toUtf8())
                                 .object();
    EXPECT_EQ(body.value(u"userEmail").toString(), ui.accountEmail());
    EXPECT_EQ(body.value(u"category").toString(), QStringLiteral("Problem"));
    EXPECT_EQ(body.value(u"platform").toString(), QStringLiteral("Linux"));
    EXPECT_FALSE(body.value(u"recipients").toArray().isEmpty());

    // A subject that would add a mail header is refused and said.
    form.setSubject(QStringLiteral("Hi\r\nBcc: everyone@example.test"));
    runToEnd(form.submit());
    EXPECT_EQ(form.submitError(), SupportForm::SendFailedText);
    EXPECT_EQ(superuser("SELECT count(*) FROM veyrune_meta.functions_outbox WHERE sender_id = $1::uuid",
                  user.toString(QUuid::WithoutBraces)),
        QStringLiteral("1"));
}

} // namespace
