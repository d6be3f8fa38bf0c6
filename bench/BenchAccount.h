#pragma once

#include "Veyrune/Platform/Backend/BackendClient.h"

#include <QString>
#include <QUuid>

#include <memory>

// A fresh user on the local backend that the environment names, signed in on a
// client of its own; `error` says why there is none.
struct BenchAccount
{
    std::unique_ptr<BackendClient> client;
    QUuid userId;
    QString error;

    static BenchAccount signUp();
};
