#include "Veyrune/Sync/Engine/Cloud.h"

#include <gtest/gtest.h>

TEST(Cloud, SettingsComeFromTheEnvironmentOverTheBuild)
{
    // ./test exports the local backend; without it the built-in values stand.
    const QString url = qEnvironmentVariable("VEYRUNE_BACKEND_URL");
    if (!url.isEmpty()) {
        EXPECT_EQ(Cloud::url(), QUrl(url));
    }
    const QString key = qEnvironmentVariable("VEYRUNE_ANON_KEY");
    if (!key.isEmpty()) {
        EXPECT_EQ(Cloud::apiKey(), key);
    }
    EXPECT_TRUE(Cloud::url().isValid());
    EXPECT_FALSE(Cloud::url().isRelative());
}
