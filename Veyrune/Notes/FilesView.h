#pragma once

#include "Veyrune/Models/ItemKind.h"
#include "Veyrune/Theme/PanelBackgroundView.h"

#include <QCoro/QCoroTask>
#include <QUuid>

struct AppEnvironment;
struct NotesServices;
class ChipFlowLayout;
class ComposerPanel;
class FileListState;
class QScrollArea;

// The files of one item of any kind that carries files, as a grid of cards
// newest first, with the panel that uploads one file and its description as
// a new note. Shown in the detail column, "Back" returns to the item.
class FilesView : public PanelBackgroundView
{
    Q_OBJECT

public:
    FilesView(AppEnvironment& env, NotesServices& services, ItemKind kind, const QUuid& itemId,
        const QString& backText = QStringLiteral("Back"), QWidget* parent = nullptr);
    ~FilesView() override;

    FileListState& state() { return *m_state; }

Q_SIGNALS:
    void closeRequested();

private:
    void refreshGrid();
    void refreshPanel();
    QCoro::Task<void> chooseFile();

    AppEnvironment& m_env;
    NotesServices& m_services;
    FileListState* m_state;
    QWidget* m_grid;
    ChipFlowLayout* m_flow;
    ComposerPanel* m_panel;
};
