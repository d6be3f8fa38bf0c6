#include "Collect.h"
#include "LiveBackend.h"

#include <QCoro/QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUuid>

#include <gtest/gtest.h>

using namespace LiveBackend;

TEST(ClientStorage, UploadDownloadReplaceRemoveRoundTrip)
{
    auto client = signedInClient();
    const QString folder = client->auth().currentUser()->id.toString(QUuid::WithoutBraces).toLower();
    const QString path = folder + QStringLiteral("/notes/first note.pdf");
    StorageClient& storage = client->storage();

    const BackendResult<QString> uploaded
        = runToEnd(storage.upload("note-attachments", path, "first version", "application/pdf"));
    ASSERT_TRUE(uploaded.ok()) << uploaded.error().description().toStdString();
    const BackendResult<QByteArray> downloaded = runToEnd(storage.download("note-attachments", path));
    ASSERT_TRUE(downloaded.ok()) << downloaded.error().description().toStdString();
    EXPECT_EQ(*downloaded, QByteArray("first version"));

    const BackendResult<QString> kept = runToEnd(storage.upload(
        "note-attachments", path, "second", "application/pdf", StorageClient::Upsert::KeepExisting));
    ASSERT_FALSE(kept.ok()) << "an upload that may not replace fails on an existing object";
    EXPECT_TRUE(runToEnd(storage.upload("note-attachments", path, "second version", "application/pdf")).ok());
    EXPECT_EQ(*runToEnd(storage.download("note-attachments", path)), QByteArray("second version"));

    EXPECT_FALSE(runToEnd(LiveBackend::client()->storage().download("note-attachments", path)).ok())
        << "a private object needs its owner's session";

    const BackendResult<QJsonArray> removed = runToEnd(storage.remove("note-attachments", { path }));
    ASSERT_TRUE(removed.ok()) << removed.error().description().toStdString();
    EXPECT_EQ(removed->size(), 1);
    const BackendResult<QByteArray> gone = runToEnd(storage.download("note-attachments", path));
    ASSERT_FALSE(gone.ok());
    EXPECT_EQ(gone.error().httpStatus, 404);
}

TEST(ClientStorage, PublicUrlServesAnObjectOfAPublicBucket)
{
    auto client = signedInClient();
    const QString path = client->auth().currentUser()->id.toString(QUuid::WithoutBraces).toLower()
        + QStringLiteral("/avatar.png");
    ASSERT_TRUE(runToEnd(client->storage().upload("Profile Pics", path, "png bytes", "image/png")).ok());

    QNetworkAccessManager manager;
    QNetworkReply* reply = manager.get(QNetworkRequest(client->storage().publicUrl("Profile Pics", path)));
    runToEnd([](QNetworkReply* r) -> QCoro::Task<void> { co_await r; }(reply));
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    EXPECT_EQ(reply->readAll(), QByteArray("png bytes"));
    delete reply;
}

TEST(ClientFunctions, CallReachesTheOutboxAsTheSignedInUser)
{
    auto client = signedInClient();
    const QString marker = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const BackendResult<QJsonValue> sent = runToEnd(client->functions().invoke(
        "send-support-email", QJsonObject { { "subject", "Help" }, { "description", marker } }));
    ASSERT_TRUE(sent.ok()) << sent.error().description().toStdString();
    EXPECT_EQ(sent->toObject().value("success"), QJsonValue(true));

    const QString sender = queryDatabase(QStringLiteral(
        "SELECT sender_id FROM veyrune_meta.functions_outbox WHERE body->>'description' = '%1'")
                                             .arg(marker));
    EXPECT_EQ(QUuid::fromString(sender), client->auth().currentUser()->id);
}

TEST(ClientFunctions, ServerRefusesTheSharedPublicKeyAsBearer)
{
    auto anonymous = LiveBackend::client();
    HttpRequest request;
    request.method = "POST";
    request.url = QUrl(anonymous->url().toString() + QStringLiteral("/functions/v1/send-support-email"));
    request.setHeader("Content-Type", "application/json");
    request.body = R"({"message":"relay"})";
    const BackendResult<HttpResponse> response
        = runToEnd(anonymous->send(request, BackendClient::Bearer::SessionOrApiKey));
    ASSERT_TRUE(response.ok());
    EXPECT_EQ(response->status, 401);
}
