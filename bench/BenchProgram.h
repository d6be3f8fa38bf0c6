#pragma once

#include "Support/RecordingSpeaker.h"

#include "Veyrune/App/AppNotices.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Notifications/NotificationServer.h"
#include "Veyrune/Shell/VeyruneApp.h"
#include "Veyrune/Sync/Engine/SyncRegistry.h"
#include "Veyrune/Theme/DialogPrompter.h"

#include <QUuid>

class ModelContainer;

#include <memory>

class SilentServer : public NotificationServer
{
public:
    void notify(const DesktopNotification&, Shown shown) override { shown(std::nullopt); }
    void close(uint) override { }
};

// What every start of the program shares: the settings file, the notifications, no speech.
struct Surroundings
{
    explicit Surroundings(const QString& folder);

    QString folder;
    QUuid user = QUuid::createUuid();
    UserDefaults defaults;
    AppNotices center;
    SilentServer server;
    DialogPrompter prompter;
    // A start measures no speech: the computer reads as one without speech-dispatcher.
    RecordingSpeaker speaker;
};

// The event loop's ready work run, as after an input.
void runReady();
// That, then the thread pool's work and what it posted: the window settled.
void settle();

// The program over a store, signed in offline (no backend answers), its main window shown.
struct BenchProgram
{
    BenchProgram(Surroundings& around, const QString& storePath);

    std::unique_ptr<ModelContainer> store;
    BackendClient backend;
    SyncRegistry registry;
    std::unique_ptr<VeyruneApp> program;
};
