#pragma once

#include "InlineVideoPlayer.h"

#include "Veyrune/Models/ItemKind.h"
#include "Veyrune/Theme/PanelBackgroundView.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QUuid>

struct AppEnvironment;
struct NotesServices;
class ComposerPanel;
class EmptyState;
class LocalNoteAttachment;
class NoteListModel;
class NoteAvatars;
class NoteRowDelegate;
class NoteThreadState;
class SegmentedChoice;
class QListView;
class QStackedWidget;

// The notes thread of one item of any kind that carries notes: the section
// picker where the kind has sections, the notes newest first (or why there
// are none), and the composer with its one staged file. Shown, it marks what
// the user has not seen yet. "Close" is there when it was opened over
// another screen. A video plays in its row once the user starts it, one at
// a time, and pauses when scrolled out of sight.
class NotesView : public PanelBackgroundView
{
    Q_OBJECT

public:
    // The header's closing button: none (the view takes a column), "Close",
    // or "Done" (over the calendar's item sheet).
    enum class Closing { None, Close, Done };

    NotesView(AppEnvironment& env, NotesServices& services, ItemKind kind, const QUuid& itemId,
        Closing closing = Closing::None, QWidget* parent = nullptr);
    ~NotesView() override;

    NoteThreadState& state() { return *m_state; }
    QListView& list() { return *m_list; }
    NoteRowDelegate& rows() { return *m_delegate; }
    // The player of the video playing in its row, if one is.
    InlineVideoPlayer* inlinePlayer() const { return m_inlinePlayer; }

Q_SIGNALS:
    void closeRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* makeSectionPicker();
    void refreshList();
    void refreshComposer();
    void showError();
    QCoro::Task<void> pickFile();
    void activateAttachment(const QUuid& attachmentId);
    void playInline(LocalNoteAttachment& video);
    void stopInline();
    void placeInlinePlayer();
    void pauseInline();
    // The pictures of the rows on screen and of a screen more below, asked
    // for before those rows are painted.
    void loadPicturesNearScreen();
    // A picture that arrived fills the box its rows kept for it: they repaint, the list keeps its layout.
    void repaintRowsShowing(const QString& path);
    void measureRowsShowing(const QString& path);
    void showContextMenu(const QPoint& at);

    AppEnvironment& m_env;
    NotesServices& m_services;
    NoteThreadState* m_state;
    SegmentedChoice* m_sections = nullptr;
    QStackedWidget* m_stack;
    QListView* m_list;
    NoteListModel* m_model;
    NoteAvatars* m_avatars;
    NoteRowDelegate* m_delegate;
    EmptyState* m_empty;
    QWidget* m_composerArea;
    ComposerPanel* m_composer;
    QPointer<InlineVideoPlayer> m_inlinePlayer;
};
