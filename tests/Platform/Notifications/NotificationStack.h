#pragma once

#include "FakeNotificationService.h"

#include "Veyrune/Platform/Notifications/FreedesktopNotificationServer.h"
#include "Veyrune/Platform/Notifications/NotificationDispatcher.h"

#include <QTest>

#include <gtest/gtest.h>

// The program's notification path down to D-Bus, with the fake server at the
// other end of the session bus.
struct NotificationStack
{
    explicit NotificationStack(QStringList capabilities
        = { QStringLiteral("actions"), QStringLiteral("body"), QStringLiteral("body-markup") })
        : service(std::move(capabilities))
        , started(service.start())
    { }

    // Waits until the fake server has shown `count` notifications in all.
    bool waitShown(int count)
    {
        return QTest::qWaitFor([&] { return service.shown().size() >= count; }, 3000);
    }

    FakeNotificationService service;
    bool started;
    FreedesktopNotificationServer server;
    NotificationDispatcher dispatcher { server };
};

#define REQUIRE_SESSION_BUS(stack)                                                                           \
    ASSERT_TRUE((stack).started) << "no session bus to register the fake server on"
