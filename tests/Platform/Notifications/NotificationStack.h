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

    // Shows a notification due at once and waits for it: whatever was already
    // due reached the server first. How many were shown before it, or -1.
    qsizetype shownBeforeMarker()
    {
        const QString marker = QStringLiteral("marker %1").arg(++markers);
        dispatcher.add({ marker, { marker, marker, false, {}, {} }, std::nullopt });
        const auto index = [&] {
            const auto& shown = service.shown();
            for (qsizetype i = 0; i < shown.size(); ++i)
                if (shown[i].summary == marker)
                    return i;
            return qsizetype(-1);
        };
        return QTest::qWaitFor([&] { return index() >= 0; }, 3000) ? index() : -1;
    }

    FakeNotificationService service;
    bool started;
    int markers = 0;
    FreedesktopNotificationServer server;
    NotificationDispatcher dispatcher { server };
};

#define REQUIRE_SESSION_BUS(stack)                                                                           \
    ASSERT_TRUE((stack).started) << "no session bus to register the fake server on"
