#pragma once

#include "GatewayTestClient.h"

#include <gtest/gtest.h>

// A suite that speaks to the gateway as two users of its own, signed up once
// for the whole suite.
class TwoUserGatewayTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        client = new GatewayTestClient(TestBackend::require());
        alice = client->signUp();
        bob = client->signUp();
    }
    static void TearDownTestSuite()
    {
        delete client;
        client = nullptr;
    }

    static inline GatewayTestClient* client = nullptr;
    static inline TestUser alice;
    static inline TestUser bob;
};
