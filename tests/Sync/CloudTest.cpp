#include "Veyrune/Sync/Engine/Cloud.h"

#include <QThread>

#include <gtest/gtest.h>

#include <array>

TEST(Cloud, SettingsComeFromTheEnvironmentOverTheBuild)
{
    // ./test exports the local backend; without it the built-in values stand.
    const QString url = qEnvironmentVariable("VEYRUNE_BACKEND_URL");
    if (!url.isEmpty()) {
        EXPECT_EQ(Cloud::url(), QUrl(url));
    }
    EXPECT_TRUE(Cloud::url().isValid());
    EXPECT_FALSE(Cloud::url().isRelative());
    EXPECT_EQ(Cloud::apiKey(), Cloud::apiKey());
    EXPECT_EQ(Cloud::client().url(), Cloud::url());
    EXPECT_EQ(Cloud::client().apiKey(), Cloud::apiKey());
}

TEST(Cloud, ThreadsTouchingTheClientFirstAtOnceGetOneClient)
{
    std::array<BackendClient*, 4> seen {};
    std::array<std::unique_ptr<QThread>, 4> threads;
    for (size_t i = 0; i < threads.size(); ++i)
        threads[i].reset(QThread::create([&seen, i] { seen[i] = &Cloud::client(); }));
    for (auto& thread : threads)
        thread->start();
    for (auto& thread : threads)
        thread->wait();
    for (BackendClient* client : seen)
        EXPECT_EQ(client, &Cloud::client());
    EXPECT_EQ(Cloud::client().requests().thread(), QThread::currentThread())
        << "requests run on the main thread";
}
