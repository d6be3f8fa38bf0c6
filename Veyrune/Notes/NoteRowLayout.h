#pragma once

#include "Veyrune/Notes/State/QuickLogNote.h"
#include "Veyrune/Notes/State/ThreadNote.h"

#include <QFont>
#include <QList>
#include <QRect>
#include <QSize>
#include <QUuid>

#include <functional>
#include <optional>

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

    // The width and height of the picture at a path, when known without decoding it.
    using PictureShapes = std::function<std::optional<QSize>(const QString& path)>;

    // `quickLog` read from the note when the thread shows badges; the video
    // `playing` in the row takes the place its player needs. A picture's box
    // does not wait for the picture to be decoded: an image of known `shapes`
    // spans the row, fitted to its proportions and at most 600 high; one of
    // unknown shape keeps a fixed box until its shape is known. So a long
    // thread is measured without decoding its pictures.
    static NoteRowLayout of(const QRect& rowRect, const QString& shownText, bool badges,
        const QList<LocalNoteAttachment*>& attachments, bool canDelete, const QFont& font,
        const PictureShapes& shapes = {}, const QUuid& playing = {});

    // The picture a preview shows: an image's own file, a video's thumbnail;
    // none for any other file, or a video without a thumbnail.
    static std::optional<QString> pictureOf(const LocalNoteAttachment& attachment);
    // Where a picture of `size` is drawn in its `box`: as large as fits with
    // its proportions kept, from the box's top left corner.
    static QRect pictureIn(const QRect& box, const QSize& size);

    // A video's width over its height, when both are known, at least 1 and
    // their quotient a number.
    static std::optional<double> aspectRatio(const LocalNoteAttachment& video);
    // The height of a video playing in a row `width` wide: fitted to its
    // proportions, at most 600; 300 when they are not known.
    static int playingVideoHeight(const LocalNoteAttachment& video, int width);
    // The box of an image of `shape` in a row `width` wide: the whole width,
    // fitted to its proportions, at most 600 high; 260 × 180 (narrowed to the
    // row) when the shape is not known.
    static QSize imageBox(const std::optional<QSize>& shape, int width);

    // A document's row: its symbol in a frame of its own, then its name and
    // facts, "Download" at the far end, all inside the row's inset.
    static constexpr int DocumentInset = 12;
    static constexpr int DocumentSymbolFrame = 30;
    static constexpr int DocumentSpacing = 12;
    // The box of a document's row in a row `width` wide: the whole width, a
    // line of `font` high with the inset above and below it.
    static QSize documentBox(int width, const QFont& font);
};
