#include "NotesView.h"

#include "AttachmentOpener.h"
#include "ComposerPanel.h"
#include "EmptyState.h"
#include "InlineVideoPlayer.h"
#include "NoteAvatars.h"
#include "NoteListModel.h"
#include "NoteRowDelegate.h"
#include "NotesServices.h"
#include "VideoWindows.h"
#include "ViewHeader.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Models/LocalNoteAttachment.h"
#include "Veyrune/Notes/State/AttachmentImages.h"
#include "Veyrune/Notes/State/NoteThreadState.h"
#include "Veyrune/Notes/State/NotesKindRules.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Theme/Prompter.h"
#include "Veyrune/Theme/SegmentedChoice.h"
#include "Veyrune/Theme/State/ActionText.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListView>
#include <QMediaPlayer>
#include <QMenu>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The thread's list, which says where its painted notes show their words and marks.
class NoteList : public QListView, public PaintedMarks
{
public:
    QList<PaintedMark> paintedMarks() const override
    {
        const auto* rows = qobject_cast<const NoteRowDelegate*>(itemDelegate());
        if (!rows)
            return {};
        return ofRows(
            *this, [&](const QModelIndex& index) { return rows->marks(visualRect(index), index, font()); });
    }
};

const QString AttachFilter = QStringLiteral("Images, videos, PDF and ZIP (*.jpg *.jpeg *.png *.gif *.webp "
                                            "*.heic *.mp4 *.m4v *.mov *.avi *.mkv *.webm "
                                            "*.mpeg *.mpg *.pdf *.zip *.psd *.ai *.eps)");

QFrame* divider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setEnabled(false);
    return line;
}

} // namespace

NotesView::NotesView(AppEnvironment& env, NotesServices& services, ItemKind kind, const QUuid& itemId,
    Closing closing, QWidget* parent)
    : PanelBackgroundView(
        env.theme, env.backend.storage(), env.images, BackgroundImagePanel::DetailPane, parent)
    , m_env(env)
    , m_services(services)
    , m_state(new NoteThreadState(env, services.probe, kind, itemId, this))
    , m_stack(new QStackedWidget(this))
    , m_list(new NoteList)
    , m_model(new NoteListModel(*m_state, this))
    , m_avatars(new NoteAvatars(env.backend.storage(), env.images, NoteRowLayout::Avatar, this))
    , m_delegate(new NoteRowDelegate(*m_state, services.images, *m_avatars, env.theme, this))
    , m_empty(new EmptyState(m_stack))
    , m_composerArea(new QWidget(this))
    , m_composer(new ComposerPanel(env.theme,
          { QStringLiteral("Add a note..."), QStringLiteral("paperplane.fill"), QStringLiteral("Send"),
              QStringLiteral("Attach a file") },
          m_composerArea))
{
    setObjectName(QStringLiteral("notesView"));
    setAccessibleName(m_state->adapter().notesTitle());
    setMinimumWidth(580);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* header = new ViewHeader(m_state->adapter().notesTitle(),
        closing == Closing::Close      ? QStringLiteral("Close")
            : closing == Closing::Done ? QStringLiteral("Done")
                                       : QString(),
        this);
    connect(header, &ViewHeader::closeRequested, this, &NotesView::closeRequested);
    layout->addWidget(header);
    if (m_state->adapter().hasSections()) {
        layout->addWidget(makeSectionPicker());
        layout->addWidget(divider(this));
    }

    m_list->setObjectName(QStringLiteral("noteList"));
    m_list->setAccessibleName(QStringLiteral("Notes"));
    m_list->setFrameShape(QFrame::NoFrame);
    // Set before the model: changing the scroll mode lays out every row there is.
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setResizeMode(QListView::Adjust);
    // Rows take the list's width. A scroll bar showing while a long thread is
    // still being measured would change the list's height, and each change of
    // height lays the whole thread out again.
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A long thread is measured a batch at a time, and the window answers
    // meanwhile. Its rows show once all are measured: the pictures near the
    // screen are loaded by then.
    m_list->setLayoutMode(QListView::Batched);
    m_list->setBatchSize(30);
    m_list->setModel(m_model);
    m_list->setItemDelegate(m_delegate);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setMouseTracking(true);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_list->viewport()->setAutoFillBackground(false);
    QPalette clear = m_list->palette();
    clear.setColor(QPalette::Base, Qt::transparent);
    m_list->setPalette(clear);
    m_list->installEventFilter(this);
    auto* listHolder = new QWidget(m_stack);
    auto* holderLayout = new QVBoxLayout(listHolder);
    holderLayout->setContentsMargins(16, 16, 16, 16);
    holderLayout->addWidget(m_list);
    m_stack->addWidget(listHolder);
    m_stack->addWidget(m_empty);
    layout->addWidget(m_stack, 1);
    connect(m_list, &QWidget::customContextMenuRequested, this, &NotesView::showContextMenu);
    connect(m_avatars, &NoteAvatars::changed, m_list->viewport(), qOverload<>(&QWidget::update));
    connect(m_delegate, &NoteRowDelegate::deleteRequested, m_state, &NoteThreadState::deleteNote);
    connect(m_delegate, &NoteRowDelegate::attachmentActivated, this, &NotesView::activateAttachment);
    // The row's player follows its row; the list lays rows out after the model's signals.
    const auto placeSoon = [this] { QTimer::singleShot(0, this, &NotesView::placeInlinePlayer); };
    connect(m_model, &QAbstractItemModel::modelReset, this, placeSoon);
    connect(m_model, &QAbstractItemModel::layoutChanged, this, placeSoon);
    connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this, &NotesView::placeInlinePlayer);
    connect(m_model, &QAbstractItemModel::modelReset, this, &NotesView::loadPicturesNearScreen);
    connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this, &NotesView::loadPicturesNearScreen);
    m_list->viewport()->installEventFilter(this);
    connect(&services.images, &AttachmentImages::loaded, this, &NotesView::repaintRowsShowing);
    connect(&services.images, &AttachmentImages::shapeLearned, this, &NotesView::measureRowsShowing);

    auto* composerLayout = new QVBoxLayout(m_composerArea);
    composerLayout->setContentsMargins(0, 0, 0, 0);
    composerLayout->setSpacing(0);
    composerLayout->addWidget(divider(m_composerArea));
    auto* inset = new QHBoxLayout;
    inset->setContentsMargins(16, 16, 16, 16);
    // Every kind's thread, an odyssey's too, keeps the panel inside its card:
    // alone on the pane's picture or gradient, the card's edge would be the
    // editor's only edge, and it falls under the contrast bar there.
    inset->addWidget(m_composer);
    composerLayout->addLayout(inset);
    layout->addWidget(m_composerArea);
    m_composer->setAttachShown(m_state->adapter().acceptsFiles());
    m_composer->setInnerEdge(
        visitNotesRules(m_state->adapter().kind(), [](auto rules) { return rules.composerEdge; }));
    connect(m_composer, &ComposerPanel::textEdited, m_state, &NoteThreadState::setComposerText);
    connect(m_composer, &ComposerPanel::attachRequested, this, &NotesView::pickFile);
    connect(m_composer, &ComposerPanel::stagedFileRemoved, m_state, &NoteThreadState::removeStagedFile);
    connect(m_composer, &ComposerPanel::actionTriggered, m_state, &NoteThreadState::send);

    connect(m_state, &NoteThreadState::notesChanged, this, &NotesView::refreshList);
    connect(m_state, &NoteThreadState::timesChanged, m_list->viewport(), qOverload<>(&QWidget::update));
    connect(m_state, &NoteThreadState::composerChanged, this, &NotesView::refreshComposer);
    connect(m_state, &NoteThreadState::errorChanged, this, &NotesView::showError);
    refreshList();
    refreshComposer();
}

NotesView::~NotesView() = default;

QWidget* NotesView::makeSectionPicker()
{
    auto* picker = new QWidget(this);
    auto* row = new QHBoxLayout(picker);
    row->setContentsMargins(12, 8, 12, 8);
    m_sections = new SegmentedChoice(QStringLiteral("Note Section"), picker);
    m_sections->setObjectName(QStringLiteral("noteSection"));
    m_sections->setStretched(true);
    m_sections->addChoice(noteSectionLabel(NoteSection::Everyone), QStringLiteral("sectionEveryone"));
    m_sections->addChoice(
        noteSectionLabel(NoteSection::ContributorsOnly), QStringLiteral("sectionContributors"));
    m_sections->setCurrent(m_state->section() == NoteSection::Everyone ? 0 : 1);
    connect(m_sections, &SegmentedChoice::chosen, this, [this](int index) {
        m_state->setSection(index == 0 ? NoteSection::Everyone : NoteSection::ContributorsOnly);
    });
    row->addWidget(m_sections);
    return picker;
}

void NotesView::showEvent(QShowEvent* event)
{
    PanelBackgroundView::showEvent(event);
    m_state->appear();
}

void NotesView::hideEvent(QHideEvent* event)
{
    pauseInline();
    m_state->disappear();
    PanelBackgroundView::hideEvent(event);
}

void NotesView::refreshList()
{
    if (m_state->sectionLocked()) {
        m_empty->show(QStringLiteral("lock.fill"), QStringLiteral("Contributors Only"),
            QStringLiteral(
                "Only contributors with editor permissions can view and post notes in this section"));
        m_stack->setCurrentWidget(m_empty);
        return;
    }
    if (m_state->notes().isEmpty()) {
        const bool contributors = m_state->section() == NoteSection::ContributorsOnly;
        m_empty->show(QStringLiteral("note.text"),
            contributors ? QStringLiteral("No Contributor Notes Yet") : QStringLiteral("No Notes Yet"),
            contributors ? QStringLiteral("Contributors can add private notes here")
                         : QStringLiteral("Add your first note to track progress and collaborate"));
        m_stack->setCurrentWidget(m_empty);
        return;
    }
    m_stack->setCurrentWidget(m_list->parentWidget());
}

void NotesView::refreshComposer()
{
    if (m_sections)
        m_sections->setCurrent(m_state->section() == NoteSection::Everyone ? 0 : 1);
    m_composerArea->setVisible(m_state->composerShown());
    m_composer->setText(m_state->composerText());
    m_composer->setStagedFileName(m_state->stagedFileName());
    m_composer->setBusy(m_state->isUploading());
    m_composer->setActionEnabled(m_state->canSend());
    refreshList();
}

void NotesView::showError()
{
    const std::optional<QString> error = m_state->error();
    if (!error)
        return;
    const QString title = m_state->errorTitle();
    m_state->clearError();
    m_env.prompter.inform(this, title, *error);
}

QCoro::Task<void> NotesView::pickFile()
{
    QPointer<NotesView> self(this);
    Prompter::FileRequest request;
    request.title = QStringLiteral("Attach a File");
    request.nameFilters = { AttachFilter };
    const std::optional<QString> chosen = co_await m_env.prompter.pickFile(this, request);
    if (self && chosen)
        m_state->stageFile(*chosen);
}

void NotesView::activateAttachment(const QUuid& attachmentId)
{
    LocalNoteAttachment* attachment = m_state->attachments().find(attachmentId);
    if (!attachment)
        return;
    if (attachment->isVideo())
        playInline(*attachment);
    else
        AttachmentOpener::open(this, m_env, m_services, *attachment);
}

void NotesView::playInline(LocalNoteAttachment& video)
{
    const QUuid id = video.localId();
    if (m_inlinePlayer && m_delegate->playing() == id) {
        m_inlinePlayer->setFocus();
        return;
    }
    stopInline();
    m_delegate->setPlaying(id);
    m_model->relayout();
    auto* player = new InlineVideoPlayer(m_list->viewport(), InlineVideoPlayer::Expanding::Window);
    m_inlinePlayer = player;
    // The window plays on its own, from the start; the row's player keeps playing.
    connect(player, &InlineVideoPlayer::expandRequested, this, [this, id] {
        if (LocalNoteAttachment* shown = m_state->attachments().find(id))
            m_services.videos.open(*shown);
    });
    placeInlinePlayer();
    player->show();
    player->setFocus();
    m_services.videos.play(*player, video);
}

void NotesView::stopInline()
{
    if (m_delegate->playing().isNull())
        return;
    delete m_inlinePlayer.data();
    m_delegate->setPlaying({});
    m_model->relayout();
}

void NotesView::placeInlinePlayer()
{
    const QUuid id = m_delegate->playing();
    if (!m_inlinePlayer || id.isNull())
        return;
    const QList<ThreadNote>& notes = m_state->notes();
    for (int row = 0; row < notes.size(); ++row) {
        const QRect rect = m_list->visualRect(m_model->index(row, 0));
        const NoteRowLayout layout
            = m_delegate->layoutOf(rect.adjusted(0, 0, 0, -NoteRowLayout::RowSpacing), row, m_list->font());
        for (const NoteRowLayout::Preview& preview : layout.previews) {
            if (preview.attachment->localId() != id)
                continue;
            m_inlinePlayer->setGeometry(preview.box);
            if (!m_list->viewport()->rect().intersects(preview.box))
                pauseInline();
            return;
        }
    }
    // Its note went, or is in another section now.
    stopInline();
}

void NotesView::pauseInline()
{
    if (m_inlinePlayer && m_inlinePlayer->player().playbackState() == QMediaPlayer::PlayingState)
        m_inlinePlayer->player().pause();
}

void NotesView::loadPicturesNearScreen()
{
    if (!m_list->isVisible())
        return;
    // Rows not laid out yet have no place: then the thread is being measured
    // from its start, where it shows.
    const QModelIndex shown = m_list->indexAt(QPoint(0, 0));
    int top = shown.isValid() ? m_list->visualRect(shown).top() : 0;
    const QRect width(0, 0, m_list->viewport()->width(), 0);
    const int reach = 2 * m_list->viewport()->height();
    for (int row = shown.isValid() ? shown.row() : 0; row < m_model->rowCount() && top < reach; ++row) {
        m_delegate->loadPictures(row);
        top += m_delegate->layoutOf(width, row, m_list->font()).card.height() + NoteRowLayout::RowSpacing;
    }
}

void NotesView::repaintRowsShowing(const QString& path)
{
    const QRect screen = m_list->viewport()->rect();
    for (QModelIndex index = m_list->indexAt(screen.topLeft());
         index.isValid() && m_list->visualRect(index).intersects(screen);
         index = index.siblingAtRow(index.row() + 1)) {
        const QList<LocalNoteAttachment*> files
            = m_state->attachments().of(m_state->notes().at(index.row()).id);
        const bool shows = std::any_of(files.begin(), files.end(),
            [&](const LocalNoteAttachment* file) { return NoteRowLayout::pictureOf(*file) == path; });
        if (shows)
            m_list->update(index);
    }
}

void NotesView::measureRowsShowing(const QString& path)
{
    // The image's row now spans the list at the image's proportions. The list
    // measures rows only all together; measuring decodes no picture.
    for (const ThreadNote& note : m_state->notes()) {
        const QList<LocalNoteAttachment*> files = m_state->attachments().of(note.id);
        const bool shows = std::any_of(files.begin(), files.end(),
            [&](const LocalNoteAttachment* file) { return file->isImage() && file->filePath() == path; });
        if (shows) {
            m_model->relayout();
            return;
        }
    }
}

void NotesView::showContextMenu(const QPoint& at)
{
    const QModelIndex index = m_list->indexAt(at);
    if (!index.isValid())
        return;
    const ThreadNote note = m_state->notes().at(index.row());
    QMenu menu(this);
    for (LocalNoteAttachment* attachment : m_state->attachments().of(note.id)) {
        // The name is the other user's text: an "&" in it is shown, not made a mnemonic.
        menu.addAction(QStringLiteral("Open “%1”").arg(ActionText::plain(attachment->fileName())), this,
            [this, id = attachment->localId()] { activateAttachment(id); });
    }
    if (m_state->canDelete(note))
        menu.addAction(
            QStringLiteral("Delete Note"), this, [this, id = note.id] { m_state->deleteNote(id); });
    if (!menu.isEmpty())
        menu.exec(m_list->viewport()->mapToGlobal(at));
}

bool NotesView::eventFilter(QObject* watched, QEvent* event)
{
    // The row's painted buttons by keyboard: Delete removes the user's own
    // note, Return opens its first attachment.
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const QModelIndex current = m_list->currentIndex();
        const auto* key = static_cast<QKeyEvent*>(event);
        if (current.isValid() && current.row() < m_state->notes().size()) {
            const ThreadNote note = m_state->notes().at(current.row());
            if (key->matches(QKeySequence::Delete) && m_state->canDelete(note)) {
                m_state->deleteNote(note.id);
                return true;
            }
            const QList<LocalNoteAttachment*> files = m_state->attachments().of(note.id);
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !files.isEmpty()) {
                activateAttachment(files.first()->localId());
                return true;
            }
        }
    }
    if (watched == m_list->viewport() && event->type() == QEvent::Resize)
        QTimer::singleShot(0, this, &NotesView::placeInlinePlayer);
    return PanelBackgroundView::eventFilter(watched, event);
}
