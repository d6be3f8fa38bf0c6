#include "Veyrune/Platform/Backend/BackendError.h"
#include "Collect.h"

#include <gtest/gtest.h>

TEST(ClientErrors, ServerAnswersOfEveryServiceAreRead)
{
    struct Case
    {
        const char* name;
        int status;
        QByteArray body;
        const char* code;
        const char* message;
        const char* details;
        const char* hint;
    };
    const std::vector<Case> cases {
        { "row-level security", 403,
            R"({"code":"42501","message":"new row violates row-level security policy for table \"goals\"","details":null,"hint":null})",
            "42501", "new row violates row-level security policy for table \"goals\"", "", "" },
        { "constraint with details", 409,
            R"({"code":"23505","message":"duplicate key","details":"Key (id)=(1) already exists.","hint":"h"})",
            "23505", "duplicate key", "Key (id)=(1) already exists.", "h" },
        { "auth service", 400,
            R"({"code":400,"error_code":"invalid_credentials","msg":"Invalid login credentials"})",
            "invalid_credentials", "Invalid login credentials", "", "" },
        { "oauth form", 400, R"({"error":"invalid_grant","error_description":"Invalid code"})",
            "invalid_grant", "Invalid code", "", "" },
        { "storage", 400, R"({"statusCode":"403","error":"Unauthorized","message":"not allowed"})",
            "Unauthorized", "not allowed", "", "" },
        { "not JSON", 502, "Bad Gateway", "", "Bad Gateway", "", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BackendError error = BackendError::fromHttp(c.status, c.body);
        EXPECT_EQ(error.kind, BackendError::Kind::Http);
        EXPECT_EQ(error.httpStatus, c.status);
        EXPECT_EQ(error.code, QString::fromUtf8(c.code));
        EXPECT_EQ(error.description(), QString::fromUtf8(c.message));
        EXPECT_EQ(error.details, QString::fromUtf8(c.details));
        EXPECT_EQ(error.hint, QString::fromUtf8(c.hint));
        EXPECT_FALSE(error.isUrlError());
    }
    EXPECT_TRUE(BackendError::fromHttp(403, R"({"code":"42501","message":"x"})").isRowLevelSecurity());
    EXPECT_EQ(BackendError::fromHttp(500, "").description(),
        QStringLiteral("The server answered with status 500."));
}

TEST(ClientErrors, TransferFailuresCarryTheirUrlErrorCode)
{
    EXPECT_EQ(BackendError::cancelled().urlErrorCode, -999);
    EXPECT_EQ(BackendError::timedOut().urlErrorCode, -1001);
    EXPECT_EQ(BackendError::timedOut().kind, BackendError::Kind::TimedOut);
    EXPECT_EQ(BackendError::network(-1004, "x").kind, BackendError::Kind::Network);
    EXPECT_TRUE(BackendError::network(-1004, "x").isUrlError());
    EXPECT_FALSE(BackendError::decoding("x").isUrlError());
}
