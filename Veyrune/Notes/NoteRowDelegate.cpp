#include "NoteRowDelegate.h"

#include "NoteAvatars.h"

#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Models/LocalNoteAttachment.h"
#include "Veyrune/Notes/State/AttachmentImages.h"
#include "Veyrune/Notes/State/FileFacts.h"
#include "Veyrune/Notes/State/FileIcon.h"
#include "Veyrune/Notes/State/NoteThreadState.h"
#include "Veyrune/Theme/CachedProfilePictureView.h"
#include "Veyrune/Theme/State/ColorNames.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/State/ThemeColors.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/State/VeyruneTheme.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"
#include "Veyrune/Theme/VeyruneStyle.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>

#include <algorithm>

namespace {

QFont captionFont(const QFont& base)
{
    return TextStyle::font(TextStyle::Size::Caption, base);
}

// A file's box on a note card: the card a twentieth of the way to the ink,
// which is white in the dark scheme and keeps the box seen in the light one.
constexpr double FileBoxMix = 0.05;

QColor cardColor(const QPalette& palette)
{
    return ReadableColor::blend(palette.color(QPalette::Window), palette.color(QPalette::Base), 0.7);
}

// What a picture's box says while it has no picture to show: nothing while it loads.
std::optional<QString> pictureTrouble(const LocalNoteAttachment& attachment, const AttachmentImages& images)
{
    if (attachment.filePath().trimmed().isEmpty())
        return QStringLiteral("Invalid image URL");
    if (images.failed(attachment.filePath(), AttachmentImages::Size::Preview))
        return QStringLiteral("Failed to load image");
    return std::nullopt;
}

// The painter's pixels to a point: a widget rendered into a picture of its
// own may be scaled by the painter rather than by the device.
qreal pixelRatio(const QPainter& painter)
{
    return std::max(1.0, painter.deviceTransform().m22());
}

// A picture drawn once for each key (what is in it) and size, and kept in the
// pixmap cache: rows are painted again on every scroll.
template <typename Draw>
QPixmap cachedPicture(const QString& key, const QSize& size, qreal ratio, const Draw& draw)
{
    const QString sized = key + QStringLiteral("@%1x%2x%3").arg(size.width()).arg(size.height()).arg(ratio);
    QPixmap picture;
    if (QPixmapCache::find(sized, &picture))
        return picture;
    picture = QPixmap(size * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter, QRectF(QPointF(), QSizeF(size)));
    painter.end();
    QPixmapCache::insert(sized, picture);
    return picture;
}

// Draws the lines of `picture` from its line `from` into `target`, in short
// bands: the raster engine hands a blend of a hundred lines or more to its
// thread pool and waits for it, which costs more than the blend itself when
// the machine is busy.
void layDown(QPainter& painter, const QRect& target, const QPixmap& picture, int from)
{
    constexpr int BandHeight = 24;
    const qreal ratio = picture.devicePixelRatio();
    for (int top = 0; top < target.height(); top += BandHeight) {
        const int height = std::min(BandHeight, target.height() - top);
        painter.drawPixmap(QRect(target.left(), target.top() + top, target.width(), height), picture,
            QRectF(0, (from + top) * ratio, target.width() * ratio, height * ratio));
    }
}

// A card's rounded ends, and the stretch between them that repeats down its
// sides: one short card serves every row of a thread, all being as wide.
constexpr int CardEnd = 16;
constexpr int CardStretch = 16;

QPixmap cardPicture(int width, qreal ratio, const QColor& fill, const QColor& edge)
{
    return cachedPicture(QStringLiteral("veyrune-note-card:%1:%2").arg(fill.rgba()).arg(edge.rgba()),
        QSize(width, 2 * CardEnd + CardStretch), ratio, [&](QPainter& painter, const QRectF& area) {
            painter.setPen(QPen(edge, 1));
            painter.setBrush(fill);
            painter.drawRoundedRect(area.adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        });
}

// A preview's picture scaled to fill its box, cut to the box's rounded corners.
QPixmap boxedPicture(const QImage& picture, const QSize& size, qreal ratio)
{
    return cachedPicture(QStringLiteral("veyrune-note-picture:%1").arg(picture.cacheKey()), size, ratio,
        [&](QPainter& painter, const QRectF& area) {
            QPainterPath clip;
            clip.addRoundedRect(area, 8, 8);
            painter.setClipPath(clip);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            const QSize filled = picture.size().scaled(size, Qt::KeepAspectRatioByExpanding);
            painter.drawImage(QRectF(area.center().x() - filled.width() / 2.0,
                                  area.center().y() - filled.height() / 2.0, filled.width(), filled.height()),
                picture);
        });
}

const QString DownloadWord = QStringLiteral("Download");

// A document row's "Download" at its right end, the symbol before the word.
QRectF downloadArea(const QRectF& box, const QFontMetrics& metrics)
{
    const qreal width = 18 + 6 + metrics.horizontalAdvance(DownloadWord);
    return { box.right() - NoteRowLayout::DocumentInset - width, box.top(), width, box.height() };
}

QColor actionHue(QuickLogNote::Action action)
{
    switch (action) {
    case QuickLogNote::Action::Skipped:
        return ColorNames::colorFromName(QStringLiteral("gray"));
    case QuickLogNote::Action::Slip:
        return ColorNames::colorFromName(QStringLiteral("red"));
    case QuickLogNote::Action::DidIt:
        break;
    }
    return ColorNames::colorFromName(QStringLiteral("green"));
}

// One capsule badge: an optional symbol and a text in `ink` on `fill`.
int paintBadge(QPainter& painter, int x, const QRect& line, const QString& symbol, const QString& text,
    const QColor& ink, const QColor& fill)
{
    const QFontMetrics metrics(painter.font());
    const int symbolWidth = symbol.isEmpty() ? 0 : 14 + (text.isEmpty() ? 0 : 4);
    const int width = 16 + symbolWidth + metrics.horizontalAdvance(text);
    const QRectF capsule(x, line.top(), width, line.height());
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(capsule, capsule.height() / 2, capsule.height() / 2);
    if (!symbol.isEmpty())
        Symbols::paint(painter, QRectF(x + 8, line.center().y() - 6.5, 14, 14), symbol, ink);
    painter.setPen(ink);
    painter.drawText(QRect(x + 8 + symbolWidth, line.top(), width, line.height()), Qt::AlignVCenter, text);
    return x + width + 8;
}

} // namespace

NoteRowDelegate::NoteRowDelegate(NoteThreadState& state, AttachmentImages& images, NoteAvatars& avatars,
    ThemeManager& theme, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_state(state)
    , m_images(images)
    , m_avatars(avatars)
    , m_theme(theme)
{ }

NoteRowLayout NoteRowDelegate::layoutOf(const QRect& rect, int row, const QFont& font) const
{
    const ThreadNote& note = m_state.notes().at(row);
    const bool badges = m_state.readsQuickLogs() && QuickLogNote::read(note.text).hasBadges();
    const auto shapes = [this](const QString& path) { return m_images.shapeOf(path); };
    return NoteRowLayout::of(rect, m_state.shownText(note), badges, m_state.shownAttachments(note),
        m_state.canDelete(note), font, shapes, m_playing);
}

QSize NoteRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (index.row() >= m_state.notes().size())
        return {};
    const int width = std::max(200, option.rect.width());
    const NoteRowLayout layout = layoutOf(QRect(0, 0, width, 0), index.row(), option.font);
    return { width, layout.card.height() + NoteRowLayout::RowSpacing };
}

void NoteRowDelegate::loadPictures(int row) const
{
    if (row >= m_state.notes().size())
        return;
    for (const LocalNoteAttachment* attachment : m_state.shownAttachments(m_state.notes().at(row))) {
        if (const std::optional<QString> picture = NoteRowLayout::pictureOf(*attachment))
            m_images.image(*picture, AttachmentImages::Size::Preview);
    }
}

// The trash symbol in the middle of its button.
QRectF NoteRowDelegate::trashSymbol(const QRect& trash)
{
    return { trash.center().x() - 7.0, trash.center().y() - 7.0, 14, 14 };
}

QList<PaintedMark> NoteRowDelegate::marks(
    const QRect& rect, const QModelIndex& index, const QFont& font) const
{
    if (index.row() >= m_state.notes().size())
        return {};
    const ThreadNote& note = m_state.notes().at(index.row());
    const NoteRowLayout layout
        = layoutOf(rect.adjusted(0, 0, 0, -NoteRowLayout::RowSpacing), index.row(), font);
    QList<PaintedMark> shown { PaintedMark::text(layout.text, m_state.shownText(note)) };
    if (m_avatars.picture(note.authorProfilePictureUrl).isNull())
        shown.prepend(PaintedMark::mark(layout.avatar, QStringLiteral("person.circle.fill")));
    if (!layout.badges.isNull())
        shown.append(PaintedMark::text(layout.badges, QStringLiteral("badges")));
    QRect footer = layout.footer;
    if (!layout.trash.isNull()) {
        shown.append(PaintedMark::mark(trashSymbol(layout.trash).toAlignedRect(), QStringLiteral("trash")));
        footer.setRight(layout.trash.left() - 8);
    }
    const QString when = m_state.whenText(note);
    const int whenWidth = QFontMetrics(captionFont(font)).horizontalAdvance(when);
    shown.append(PaintedMark::text(footer.adjusted(0, 0, -(whenWidth + 8), 0), m_state.authorLine(note)));
    shown.append(PaintedMark::text(
        QRect(footer.right() + 1 - whenWidth, footer.top(), whenWidth, footer.height()), when));
    const QFontMetrics metrics(font);
    for (const NoteRowLayout::Preview& preview : layout.previews) {
        const LocalNoteAttachment& attachment = *preview.attachment;
        if (attachment.isImage()
            && !m_images.isLoaded(attachment.filePath(), AttachmentImages::Size::Preview)) {
            const std::optional<QString> trouble = pictureTrouble(attachment, m_images);
            shown.append(trouble ? PaintedMark::text(preview.box, *trouble)
                                 : PaintedMark::mark(preview.box, QStringLiteral("loading")));
        } else if (!attachment.isImage() && !attachment.isVideo()) {
            shown.append(PaintedMark::text(downloadArea(preview.box, metrics).toAlignedRect(), DownloadWord));
        }
    }
    return shown;
}

void NoteRowDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (index.row() >= m_state.notes().size())
        return;
    const ThreadNote& note = m_state.notes().at(index.row());
    // The list itself is see-through over the panel; its cards take the colours of what it lies on.
    const QPalette palette = option.widget && option.widget->parentWidget()
        ? option.widget->parentWidget()->palette()
        : option.palette;
    const QRect rowRect = option.rect.adjusted(0, 0, 0, -NoteRowLayout::RowSpacing);
    const NoteRowLayout layout = layoutOf(rowRect, index.row(), option.font);
    const bool canDelete = m_state.canDelete(note);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // A note the user cannot delete is faded (its card, avatar and previews);
    // its words keep their full shade, or they would no longer read.
    const qreal faded = canDelete ? 1.0 : 0.8;
    painter->setOpacity(faded);
    const QColor card = cardColor(palette);
    const QColor ink = palette.color(QPalette::Text);
    paintCard(*painter, layout.card, card, ink, option.state.testFlag(QStyle::State_HasFocus), palette);

    const QImage picture = m_avatars.picture(note.authorProfilePictureUrl);
    // An author without a picture is the placeholder figure, whoever wrote the note.
    if (!picture.isNull())
        CachedProfilePictureView::paintRound(*painter, layout.avatar, picture);
    else
        Symbols::paint(*painter, layout.avatar, QStringLiteral("person.circle.fill"),
            TextStyle::color(TextStyle::Color::Secondary, palette));
    painter->setOpacity(1.0);

    if (!layout.badges.isNull()) {
        painter->setFont(captionFont(option.font));
        paintBadges(*painter, layout.badges, QuickLogNote::read(note.text), palette);
    }
    painter->setFont(option.font);
    painter->setPen(ink);
    painter->drawText(layout.text, Qt::TextWordWrap, m_state.shownText(note));
    painter->setOpacity(faded);
    for (const NoteRowLayout::Preview& preview : layout.previews)
        paintPreview(*painter, preview, palette);
    painter->setOpacity(1.0);

    painter->setFont(captionFont(option.font));
    const QColor quiet = TextStyle::color(TextStyle::Color::Secondary, palette);
    painter->setPen(quiet);
    const QString when = m_state.whenText(note);
    QRect footer = layout.footer;
    if (!layout.trash.isNull()) {
        Symbols::paint(*painter, trashSymbol(layout.trash), QStringLiteral("trash"), quiet);
        footer.setRight(layout.trash.left() - 8);
    }
    painter->drawText(footer, Qt::AlignLeft | Qt::AlignVCenter, m_state.authorLine(note));
    painter->drawText(footer, Qt::AlignRight | Qt::AlignVCenter, when);
    painter->restore();
}

void NoteRowDelegate::paintCard(QPainter& painter, const QRect& rect, const QColor& card, const QColor& ink,
    bool current, const QPalette& palette)
{
    const QColor edge = ReadableColor::blend(card, ink, 0.15);
    if (current || rect.height() < 2 * CardEnd) {
        painter.setBrush(card);
        painter.setPen(current ? QPen(VeyruneStyle::focusRing(palette), 2) : QPen(edge, 1));
        // The ring's two pixels stay inside the row: the list repaints only the
        // rows whose current state changed, and a pixel outside would stay.
        const qreal inset = current ? 1.0 : 0.5;
        painter.drawRoundedRect(QRectF(rect).adjusted(inset, inset, -inset, -inset), 12, 12);
        return;
    }
    const QPixmap picture = cardPicture(rect.width(), pixelRatio(painter), card, edge);
    const int bottomEnd = rect.bottom() + 1 - CardEnd;
    layDown(painter, QRect(rect.left(), rect.top(), rect.width(), CardEnd), picture, 0);
    for (int top = rect.top() + CardEnd; top < bottomEnd; top += CardStretch)
        layDown(painter, QRect(rect.left(), top, rect.width(), std::min(CardStretch, bottomEnd - top)),
            picture, CardEnd);
    layDown(painter, QRect(rect.left(), bottomEnd, rect.width(), CardEnd), picture, CardEnd + CardStretch);
}

void NoteRowDelegate::paintBadges(
    QPainter& painter, const QRect& line, const QuickLogNote& entry, const QPalette& palette) const
{
    const QColor card = cardColor(palette);
    int x = line.left();
    if (entry.action) {
        const QColor hue = actionHue(*entry.action);
        x = paintBadge(painter, x, line, QuickLogNote::symbol(*entry.action),
            QuickLogNote::title(*entry.action),
            ReadableColor::against(hue, ReadableColor::blend(card, hue, 0.2)),
            ReadableColor::blend(card, hue, 0.2));
    }
    if (entry.mood) {
        const QColor accent = VeyruneThemes::accentColor(m_theme.theme(), palette);
        const QColor fill = ReadableColor::blend(card, accent, 0.2);
        x = paintBadge(painter, x, line, QuickLogNote::moodSymbol(*entry.mood), QString(),
            ReadableColor::against(accent, fill), fill);
    }
    if (entry.value && entry.hasBadges()) {
        const QColor fill = ReadableColor::blend(card, palette.color(QPalette::Text), 0.1);
        paintBadge(painter, x, line, QString(), QStringLiteral("Value: %1").arg(*entry.value),
            TextStyle::color(TextStyle::Color::Secondary, palette), fill);
    }
}

void NoteRowDelegate::paintPreview(
    QPainter& painter, const NoteRowLayout::Preview& preview, const QPalette& palette) const
{
    LocalNoteAttachment& attachment = *preview.attachment;
    const QRectF box = preview.box;
    // Its player lies over the box.
    if (!m_playing.isNull() && attachment.localId() == m_playing) {
        QPainterPath clip;
        clip.addRoundedRect(box, 8, 8);
        painter.fillPath(clip, ThemeColors::mediaGround());
        return;
    }
    const QColor card = cardColor(palette);
    const QColor ink = palette.color(QPalette::Text);
    const QColor quiet = TextStyle::color(TextStyle::Color::Secondary, palette);
    const bool video = attachment.isVideo();
    if (!attachment.isImage() && !video) {
        const QColor fill = ReadableColor::blend(card, ink, FileBoxMix);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(box, 8, 8);
        const qreal symbolLeft = box.left() + NoteRowLayout::DocumentInset;
        Symbols::paint(painter,
            QRectF(
                symbolLeft + (NoteRowLayout::DocumentSymbolFrame - 20) / 2.0, box.center().y() - 10, 20, 20),
            FileIcon::documentSymbolFor(attachment.fileExtension()), quiet);
        const QRectF download = downloadArea(box, painter.fontMetrics());
        const QColor blue = ReadableColor::against(ColorNames::colorFromName(QStringLiteral("blue")), fill);
        Symbols::paint(painter, QRectF(download.left(), download.center().y() - 9, 18, 18),
            QStringLiteral("arrow.down.circle"), blue);
        painter.setPen(blue);
        painter.drawText(download.adjusted(24, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, DownloadWord);
        // The name, then its size, resolution and running time in small type,
        // each twelve points after the last; what does not fit shortens the name.
        constexpr qreal Gap = NoteRowLayout::DocumentSpacing;
        const qreal nameLeft = symbolLeft + NoteRowLayout::DocumentSymbolFrame + Gap;
        const QRectF nameBox(nameLeft, box.top(), download.left() - Gap - nameLeft, box.height());
        const QFont nameFont = painter.font();
        const QFontMetricsF small(captionFont(nameFont));
        const QStringList facts = FileFacts::of(attachment);
        qreal factsWidth = 0;
        for (const QString& fact : facts)
            factsWidth += Gap + small.horizontalAdvance(fact);
        const QString name = painter.fontMetrics().elidedText(
            attachment.fileName(), Qt::ElideMiddle, int(std::max<qreal>(0, nameBox.width() - factsWidth)));
        painter.setPen(ink);
        painter.drawText(nameBox, Qt::AlignVCenter | Qt::AlignLeft, name);
        painter.setFont(captionFont(nameFont));
        painter.setPen(quiet);
        qreal x = nameBox.left() + QFontMetricsF(nameFont).horizontalAdvance(name);
        for (const QString& fact : facts) {
            x += Gap;
            painter.drawText(QRectF(x, nameBox.top(), nameBox.right() - x, nameBox.height()),
                Qt::AlignVCenter | Qt::AlignLeft, fact);
            x += small.horizontalAdvance(fact);
        }
        painter.setFont(nameFont);
        return;
    }
    const std::optional<QString> picturePath = NoteRowLayout::pictureOf(attachment);
    const QImage* picture
        = picturePath ? m_images.image(*picturePath, AttachmentImages::Size::Preview) : nullptr;
    if (picture) {
        // A photo keeps its proportions inside its box; a video's thumbnail fills the player's frame.
        const QRect shown = video ? preview.box : NoteRowLayout::pictureIn(preview.box, picture->size());
        layDown(painter, shown, boxedPicture(*picture, shown.size(), pixelRatio(painter)), 0);
    } else {
        QPainterPath clip;
        clip.addRoundedRect(box, 8, 8);
        painter.save();
        painter.setClipPath(clip);
        if (video) {
            painter.fillRect(box, ThemeColors::mediaGround());
        } else {
            painter.fillRect(box, ReadableColor::blend(card, ink, FileBoxMix));
            paintPictureState(painter, box, attachment, palette);
        }
        painter.restore();
    }
    if (video) {
        const QRectF mark(box.center().x() - 22, box.center().y() - 22, 44, 44);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ThemeColors::shade(0.33));
        painter.drawEllipse(mark.adjusted(-2, -2, 2, 2));
        Symbols::paint(painter, mark, QStringLiteral("play.circle.fill"), ThemeColors::onFill());
        if (const std::optional<QString> duration = attachment.formattedDuration()) {
            painter.setPen(ThemeColors::onFill());
            painter.drawText(box.adjusted(8, 6, -8, -6), Qt::AlignRight | Qt::AlignBottom, *duration);
        }
    }
}

void NoteRowDelegate::paintPictureState(QPainter& painter, const QRectF& box,
    const LocalNoteAttachment& attachment, const QPalette& palette) const
{
    const QColor quiet = TextStyle::color(TextStyle::Color::Secondary, palette);
    const std::optional<QString> trouble = pictureTrouble(attachment, m_images);
    if (!trouble) {
        // Still loading: a ring, three quarters drawn.
        painter.setPen(QPen(quiet, 3, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        painter.drawArc(QRectF(box.center().x() - 14, box.center().y() - 14, 28, 28), 90 * 16, -270 * 16);
        return;
    }
    Symbols::paint(painter, QRectF(box.center().x() - 20, box.center().y() - 32, 40, 40),
        QStringLiteral("photo"), quiet);
    painter.setPen(quiet);
    painter.drawText(QRectF(box.left(), box.center().y() + 14, box.width(), painter.fontMetrics().height()),
        Qt::AlignCenter, *trouble);
}

bool NoteRowDelegate::editorEvent(
    QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (event->type() != QEvent::MouseButtonRelease || index.row() >= m_state.notes().size())
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    const NoteRowLayout layout
        = layoutOf(option.rect.adjusted(0, 0, 0, -NoteRowLayout::RowSpacing), index.row(), option.font);
    if (layout.trash.contains(at)) {
        Q_EMIT deleteRequested(m_state.notes().at(index.row()).id);
        return true;
    }
    for (const NoteRowLayout::Preview& preview : layout.previews) {
        if (preview.box.contains(at)) {
            Q_EMIT attachmentActivated(preview.attachment->localId());
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
