#include "TestBackend.h"

#include <gtest/gtest.h>

namespace {
TestBackend fromEnvironment()
{
    return TestBackend {
        qEnvironmentVariable("VEYRUNE_BACKEND_URL"),
        qEnvironmentVariable("VEYRUNE_ANON_KEY"),
        qEnvironmentVariable("VEYRUNE_JWT_SECRET"),
        qEnvironmentVariable("VEYRUNE_DATABASE_URL"),
    };
}
} // namespace

bool TestBackend::available()
{
    return !qEnvironmentVariableIsEmpty("VEYRUNE_BACKEND_URL");
}

const TestBackend& TestBackend::require()
{
    static const TestBackend backend = fromEnvironment();
    EXPECT_FALSE(backend.url.isEmpty())
        << "no local backend: run ./test, or `source <(scripts/backend start)` before ctest";
    return backend;
}
