#pragma once

#include "Veyrune/Notes/State/QuickLogNote.h"
#include "Veyrune/Notes/State/ThreadNote.h"

#include <QFont>
#include <QList>
#include <QRect>
#include <QUuid>

#include <optional>

class AttachmentImages;
class LocalNoteAttachment;

// Where each part of one note's row lies for a given width, worked out the
// same way for measuring and for painting: the card, the avatar, the
// quick-log badges, the text, one box per attachment, the footer and the
// delete button.
struct NoteRowLayout
{
    struct Preview
    {
        LocalNoteAttachment* attachment;
        QRect box;
    };

    static constexpr int Padding = 12;
    static constexpr int Avatar = 30;
    static constexpr int Gap = 8;
    static constexpr int RowSpacing = 8;

    QRect card;
    QRect avatar;
    QRect badges;
    QRect text;
    QList<Preview> previews;
    QRect footer;
    QRect trash;

    // `quickLog` read from the note when the thread shows badges; the video
    // `playing` in the row takes the place its player needs.
    static NoteRowLayout of(const QRect& rowRect, const QString& shownText, bool badges,
        const QList<LocalNoteAttachment*>& attachments, bool canDelete, const QFont& font,
        AttachmentImages& images, const QUuid& playing = {});

    // A video's width over its height, when both are known, at least 1 and
    // their quotient a number.
    static std::optional<double> aspectRatio(const LocalNoteAttachment& video);
    // The height of a video playing in a row `width` wide: fitted to its
    // proportions, at most 600; 300 when they are not known.
    static int playingVideoHeight(const LocalNoteAttachment& video, int width);
};
