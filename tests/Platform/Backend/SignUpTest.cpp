#include "Collect.h"
#include "Support/SilentServer.h"

#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Backend/MemorySessionStore.h"

#include <QTest>

#include <gtest/gtest.h>

// A backend that asks for e-mail confirmation answers a sign-up with the user
// alone: no session, nobody signed in.
TEST(ClientSignUp, AnswerWithoutASessionLeavesNobodySignedIn)
{
    SilentServer server;
    BackendClient client(QUrl(server.url()), "anon", std::make_shared<MemorySessionStore>());
    std::optional<BackendResult<SignUpResult>> outcome;
    auto signUp = collect(client.auth().signUp("new@example.com", "secret123"), &outcome);
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.waitingRequests() == 1; }, 5000));
    server.answerOne(
        R"({"id":"0f8fad5b-d9cb-469f-a165-70867728950e","email":"new@example.com","aud":"authenticated"})");
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 5000));
    ASSERT_TRUE(outcome->ok()) << outcome->error().description().toStdString();
    EXPECT_FALSE((*outcome)->session);
    EXPECT_EQ((*outcome)->user.email, QStringLiteral("new@example.com"));
    EXPECT_FALSE(client.auth().currentUser());
}
