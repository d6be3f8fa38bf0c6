#include "NoteRowLayout.h"

#include "InlineVideoPlayer.h"

#include "Veyrune/Models/LocalNoteAttachment.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>

namespace {

constexpr int PictureWidth = 260;
constexpr int PictureHeight = 180;
constexpr int BadgeHeight = 22;
constexpr int TallestPlayingVideo = 600;
constexpr int TallestImage = 600;
constexpr int PlayingVideoOfUnknownShape = 300;

QSize thumbnailBox(int maxWidth)
{
    const int width = std::min(PictureWidth, maxWidth);
    return { width, width * 9 / 16 };
}

} // namespace

NoteRowLayout NoteRowLayout::of(const QRect& rowRect, const QString& shownText, bool badges,
    const QList<LocalNoteAttachment*>& attachments, bool canDelete, const QFont& font,
    const PictureShapes& shapes, const QUuid& playing)
{
    NoteRowLayout layout;
    const QFontMetrics metrics(font);
    const int left = rowRect.left() + Padding + Avatar + Padding;
    const int width = std::max(80, rowRect.right() - Padding - left);
    int y = rowRect.top() + Padding;
    layout.avatar = QRect(rowRect.left() + Padding, y, Avatar, Avatar);
    if (badges) {
        layout.badges = QRect(left, y, width, BadgeHeight);
        y += BadgeHeight + Gap;
    }
    if (!shownText.isEmpty()) {
        const QRect bounds = metrics.boundingRect(QRect(left, y, width, 100000), Qt::TextWordWrap, shownText);
        layout.text = QRect(left, y, width, bounds.height());
        y += bounds.height() + Gap;
    }
    for (LocalNoteAttachment* attachment : attachments) {
        QSize size = documentBox(width, font);
        if (attachment->isImage())
            size = imageBox(shapes ? shapes(attachment->filePath()) : std::nullopt, width);
        else if (attachment->isVideo())
            size = thumbnailBox(width);
        if (!playing.isNull() && attachment->localId() == playing)
            size = QSize(width, playingVideoHeight(*attachment, width) + InlineVideoPlayer::ControlsHeight);
        layout.previews.append({ attachment, QRect(QPoint(left, y + 4), size) });
        y += 4 + size.height() + Gap;
    }
    // The footer's words and trash are captions: its line is a caption high.
    const int footerHeight = QFontMetrics(TextStyle::font(TextStyle::Size::Caption, font)).height();
    layout.footer = QRect(left, y, width, footerHeight);
    if (canDelete)
        layout.trash = QRect(left + width - 20, y - 2, 20, footerHeight + 4);
    y += footerHeight + Padding;
    layout.card = QRect(rowRect.left(), rowRect.top(), rowRect.width(), y - rowRect.top());
    return layout;
}

std::optional<QString> NoteRowLayout::pictureOf(const LocalNoteAttachment& attachment)
{
    if (attachment.isImage())
        return attachment.filePath();
    if (attachment.isVideo())
        return attachment.thumbnailPath();
    return std::nullopt;
}

QRect NoteRowLayout::pictureIn(const QRect& box, const QSize& size)
{
    if (size.isEmpty())
        return box;
    return { box.topLeft(), size.scaled(box.size(), Qt::KeepAspectRatio) };
}

std::optional<double> NoteRowLayout::aspectRatio(const LocalNoteAttachment& video)
{
    const std::optional<qint64> width = video.videoWidth();
    const std::optional<qint64> height = video.videoHeight();
    if (!width || !height || *width < 1 || *height < 1)
        return std::nullopt;
    const double ratio = double(*width) / double(*height);
    if (!std::isfinite(ratio))
        return std::nullopt;
    return ratio;
}

int NoteRowLayout::playingVideoHeight(const LocalNoteAttachment& video, int width)
{
    const std::optional<double> ratio = aspectRatio(video);
    if (!ratio)
        return PlayingVideoOfUnknownShape;
    return int(std::min<double>(TallestPlayingVideo, std::round(width / *ratio)));
}

QSize NoteRowLayout::imageBox(const std::optional<QSize>& shape, int width)
{
    if (!shape || shape->isEmpty()) {
        const int narrowed = std::min(PictureWidth, width);
        return { narrowed, PictureHeight * narrowed / PictureWidth };
    }
    const double fitted = std::round(double(width) * shape->height() / shape->width());
    return { width, int(std::clamp<double>(fitted, 1, TallestImage)) };
}

QSize NoteRowLayout::documentBox(int width, const QFont& font)
{
    return { width, QFontMetrics(font).height() + 2 * DocumentInset };
}
