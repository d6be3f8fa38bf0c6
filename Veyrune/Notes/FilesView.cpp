#include "FilesView.h"

#include "AttachmentOpener.h"
#include "ComposerPanel.h"
#include "FileGridView.h"
#include "NoteDetailSheet.h"
#include "NotesServices.h"
#include "ViewHeader.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Models/LocalNoteAttachment.h"
#include "Veyrune/Notes/State/FileGridModel.h"
#include "Veyrune/Notes/State/FileListState.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Theme/Prompter.h"
#include "Veyrune/Theme/ScrollPage.h"

#include <QFrame>
#include <QVBoxLayout>

FilesView::FilesView(AppEnvironment& env, NotesServices& services, ItemKind kind, const QUuid& itemId,
    const QString& backText, QWidget* parent)
    : PanelBackgroundView(
        env.theme, env.backend.storage(), env.images, BackgroundImagePanel::DetailPane, parent)
    , m_env(env)
    , m_state(new FileListState(env, services.probe, kind, itemId, this))
    , m_panel(new ComposerPanel(env.theme,
          { QStringLiteral("File description (optional)..."), QStringLiteral("arrow.up.circle.fill"),
              QStringLiteral("Upload"), QStringLiteral("Choose a file") },
          this))
    , m_files(new FileGridModel(*m_state, this))
    , m_grid(new FileGridView(*m_files, services.images, this))
{
    setObjectName(QStringLiteral("filesView"));
    setAccessibleName(m_state->adapter().filesTitle());
    setMinimumWidth(580);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* header = new ViewHeader(m_state->adapter().filesTitle(), backText, this);
    connect(header, &ViewHeader::closeRequested, this, &FilesView::closeRequested);
    layout->addWidget(header);

    ScrollPage::dress(*m_grid, QStringLiteral("Files"), ScrollPage::Fill::SeeThrough);
    layout->addWidget(m_grid, 1);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setEnabled(false);
    layout->addWidget(line);
    auto* panelHolder = new QWidget(this);
    auto* panelLayout = new QVBoxLayout(panelHolder);
    panelLayout->setContentsMargins(16, 16, 16, 16);
    panelLayout->addWidget(m_panel);
    layout->addWidget(panelHolder);

    connect(m_panel, &ComposerPanel::textEdited, m_state, &FileListState::setDescription);
    connect(m_panel, &ComposerPanel::attachRequested, this, &FilesView::chooseFile);
    connect(m_panel, &ComposerPanel::stagedFileRemoved, m_state, &FileListState::clearStagedFile);
    connect(m_panel, &ComposerPanel::actionTriggered, m_state, &FileListState::upload);
    connect(m_state, &FileListState::panelChanged, this, &FilesView::refreshPanel);
    connect(m_grid, &FileGridView::downloadRequested, this, [this](const QUuid& id) {
        if (LocalNoteAttachment* attachment = m_state->findAttachment(id))
            AttachmentOpener::download(this, m_env, *attachment);
    });
    connect(m_grid, &FileGridView::noteRequested, this, &FilesView::openNote);
    refreshPanel();
}

FilesView::~FilesView() = default;

void FilesView::refreshPanel()
{
    m_panel->setText(m_state->description());
    m_panel->setStagedFileName(m_state->stagedFileName());
    m_panel->setError(m_state->error().value_or(QString()));
    m_panel->setBusy(m_state->isUploading());
    m_panel->setActionEnabled(m_state->canUpload());
}

void FilesView::openNote(int row)
{
    const FileGridModel::Row& card = m_files->row(row);
    auto* sheet = new NoteDetailSheet(card.note, this);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setWindowModality(Qt::WindowModal);
    sheet->show();
}

QCoro::Task<void> FilesView::chooseFile()
{
    QPointer<FilesView> self(this);
    Prompter::FileRequest request;
    request.title = QStringLiteral("Choose a File");
    const std::optional<QString> chosen = co_await m_env.prompter.pickFile(this, request);
    if (self && chosen)
        m_state->stageFile(*chosen);
}
