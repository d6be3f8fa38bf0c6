#pragma once

#include "Veyrune/Models/ItemKind.h"
#include "Veyrune/Theme/PanelBackgroundView.h"

#include <QCoro/QCoroTask>
#include <QUuid>

struct AppEnvironment;
struct NotesServices;
class ComposerPanel;
class FileGridModel;
class FileGridView;
class FileListState;

// The files of one item of any kind that carries files, as a grid of
// painted cards newest first (FileGridView), with the panel that uploads one file and its description as
// a new note. Shown in the detail column, "Back" returns to the item.
class FilesView : public PanelBackgroundView
{
    Q_OBJECT

public:
    FilesView(AppEnvironment& env, NotesServices& services, ItemKind kind, const QUuid& itemId,
        const QString& backText = QStringLiteral("Back"), QWidget* parent = nullptr);
    ~FilesView() override;

    FileListState& state() { return *m_state; }
    FileGridView& grid() const { return *m_grid; }

Q_SIGNALS:
    void closeRequested();

private:
    void refreshPanel();
    void openNote(int row);
    QCoro::Task<void> chooseFile();

    AppEnvironment& m_env;
    FileListState* m_state;
    // The panel comes first in the focus chain, as it takes the first keys.
    ComposerPanel* m_panel;
    FileGridModel* m_files;
    FileGridView* m_grid;
};
