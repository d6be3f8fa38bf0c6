#pragma once

#include "VeyruneApp.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <memory>

class ModelContainer;

// Starts the program: opens the store (asking the user what to do when it
// cannot be opened, never deleting it), finds the stored session, makes the
// program and shows its window.
class Launcher : public QObject
{
    Q_OBJECT

public:
    struct Options
    {
        QString storePath;
        // Asks what to do with a store that cannot be opened.
        Prompter& prompter;
        // Everything but the store, which the launcher opens.
        std::function<VeyruneApp::Installation(ModelContainer& store)> installation;
    };

    explicit Launcher(Options options, QObject* parent = nullptr);
    ~Launcher() override;

    // False when the store could not be opened and the user chose to quit,
    // or it could not be opened even empty.
    QCoro::Task<bool> start();

    VeyruneApp* program() const { return m_program.get(); }

private:
    QCoro::Task<bool> openStore();

    Options m_options;
    std::unique_ptr<ModelContainer> m_store;
    std::unique_ptr<VeyruneApp> m_program;
};
