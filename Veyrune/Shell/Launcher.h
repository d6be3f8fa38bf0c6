#pragma once

#include "VeyruneApp.h"

#include "Veyrune/App/SharedStore.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <memory>

class ModelContainer;

// Starts the program: opens the store (asking the user what to do when it
// cannot be opened, never deleting it; offering back a store set aside
// earlier that opens cleanly now), finds the stored session, makes the
// program and shows its window, then tells once what it could not use: a
// store it can only read, a settings file it set aside. The store file is
// read whole for damage once the window shows; a damaged one closes the
// window and is asked about as at start.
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
    // or it could not be opened even empty. True once the window shows; what
    // the start tells follows over it.
    QCoro::Task<bool> start();

    VeyruneApp* program() const { return m_program.get(); }
    ModelContainer* store() const { return m_store.get(); }

Q_SIGNALS:
    // The store was found damaged after the window showed and the user chose
    // to quit rather than move it aside (or it could not be moved): the
    // program has closed its window and should end.
    void quitRequested();
    // The program was made again over a store opened after a damaged one was moved aside.
    void programReplaced();

private:
    QCoro::Task<bool> makeProgram(bool tell);
    void checkStore();
    QCoro::Task<void> closeDamaged(SharedStore::Failure failure);
    QCoro::Task<bool> openStore();
    QCoro::Task<bool> moveDamagedAside(const SharedStore::Failure& failure);
    QCoro::Task<void> offerSetAside();
    QCoro::Task<void> tellAtStart(QString settingsSetAside);

    Options m_options;
    std::unique_ptr<ModelContainer> m_store;
    std::unique_ptr<VeyruneApp> m_program;
};
