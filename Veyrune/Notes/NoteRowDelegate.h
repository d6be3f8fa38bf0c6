#pragma once

#include "NoteRowLayout.h"

#include "Veyrune/Theme/PaintedMarks.h"

#include <QStyledItemDelegate>
#include <QUuid>

class AttachmentImages;
class LocalNoteAttachment;
class NoteAvatars;
class NoteThreadState;
class ThemeManager;

// Paints one note of a thread, whatever its kind: the author's picture (or
// initial, or a figure while there is none),
// quick-log badges (habits), the text, one preview per attachment (a picture,
// a video's thumbnail with its play mark, or a file's symbol and name), and
// the footer with the author, the time and, on the user's own notes, the
// delete button. Notes the user cannot delete are drawn a little faded
// (their words keep their shade, so they still read).
class NoteRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    NoteRowDelegate(NoteThreadState& state, AttachmentImages& images, NoteAvatars& avatars,
        ThemeManager& theme, QObject* parent = nullptr);

    void paint(
        QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;

    // The row's parts at `rect` (also for tests that click them).
    NoteRowLayout layoutOf(const QRect& rect, int row, const QFont& font) const;
    // The words and marks of the row at `index` drawn in `rect`: the avatar's
    // initial or figure, the badges, the text, the footer and the delete symbol.
    QList<PaintedMark> marks(const QRect& rect, const QModelIndex& index, const QFont& font) const;
    // Starts loading the pictures of the row's previews, ahead of painting it.
    void loadPictures(int row) const;
    // The video that plays in its row, which the row makes room for; none is null.
    void setPlaying(const QUuid& attachmentId) { m_playing = attachmentId; }
    const QUuid& playing() const { return m_playing; }

Q_SIGNALS:
    void deleteRequested(const QUuid& noteId);
    void attachmentActivated(const QUuid& attachmentId);

private:
    static QRectF trashSymbol(const QRect& trash);
    // The row's rounded card with its hairline edge, or the focus ring on the current row.
    static void paintCard(QPainter& painter, const QRect& rect, const QColor& card, const QColor& ink,
        bool current, const QPalette& palette);
    void paintBadges(
        QPainter& painter, const QRect& line, const QuickLogNote& entry, const QPalette& palette) const;
    void paintPreview(
        QPainter& painter, const NoteRowLayout::Preview& preview, const QPalette& palette) const;
    // A picture's box without its picture: loading, or why it cannot show.
    void paintPictureState(QPainter& painter, const QRectF& box, const LocalNoteAttachment& attachment,
        const QPalette& palette) const;

    NoteThreadState& m_state;
    AttachmentImages& m_images;
    NoteAvatars& m_avatars;
    ThemeManager& m_theme;
    QUuid m_playing;
};
