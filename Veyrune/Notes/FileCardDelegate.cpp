#include "FileCardDelegate.h"

#include "Veyrune/Notes/State/AttachmentImages.h"
#include "Veyrune/Notes/State/FileGridModel.h"
#include "Veyrune/Theme/CardFace.h"
#include "Veyrune/Theme/CardFrame.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/State/ThemeColors.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"
#include "Veyrune/Theme/VeyruneStyle.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QPainterPath>

#include <utility>

using Model = FileGridModel;

namespace {

constexpr int Padding = 12;
constexpr int Spacing = 6;
constexpr int PreviewHeight = 120;
constexpr int Radius = 12;
constexpr int PreviewRadius = 8;
// Between the download symbol and its words.
constexpr int SymbolGap = 6;
// Between a fact, the dot that sets it apart and the next fact.
constexpr int FactGap = 8;
const QString FactDot = QStringLiteral("•");
// A video's play mark and its soft shadow.
constexpr int PlaySide = 40;
constexpr qreal PlayShadowRadius = 4;
constexpr int ExcerptLines = 2;

constexpr int NameLines = 2; // on a plain card
constexpr int NameFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

bool isPlain(const QModelIndex& index)
{
    return index.data(FileGridModel::PlainRole).toBool();
}

// A plain card keeps the default room inside its edge and between its tile,
// name and facts; the others sit tighter, a blank line's room under the preview.
struct Room
{
    int inside;
    int between;
    int underPreview;
};

Room roomOf(bool plain)
{
    return plain ? Room { 16, 8, 8 } : Room { Padding, Spacing, 2 * Spacing };
}

QFont nameFont(const QFont& base, bool plain)
{
    return plain ? TextStyle::font(TextStyle::Size::Subheadline, QFont::Medium, base)
                 : TextStyle::font(TextStyle::Size::Headline, base);
}

QFont captionFont(const QFont& base)
{
    return TextStyle::font(TextStyle::Size::Caption, base);
}

QFont factsFont(const QFont& base, bool plain)
{
    return plain ? TextStyle::font(TextStyle::Size::Caption2, base) : captionFont(base);
}

// White at 3 % over a dark page; on a light one, where so faint a white
// would not show, the raised patch of the program's other cards.
QColor cardFill(const QPalette& page)
{
    const QColor window = page.color(QPalette::Window);
    if (window.lightnessF() >= 0.5)
        return CardFrame::raisedFill(page);
    return ReadableColor::blend(window, page.color(QPalette::WindowText), 0.03);
}

// The download symbol stands as tall as a line of its caption words.
int downloadSymbolSide(const QFont& caption)
{
    return QFontMetrics(caption).height();
}

// Each fact's place on the facts line, from its start: a dot stands in the
// card's own font between two facts, the same gap either side of it.
QList<QRect> factRects(const QStringList& facts, const QRect& line, const QFont& words, const QFont& card)
{
    const QFontMetrics metrics(words);
    const int dot = QFontMetrics(card).horizontalAdvance(FactDot);
    QList<QRect> placed;
    int x = line.left();
    for (const QString& fact : facts) {
        const int width = metrics.horizontalAdvance(fact);
        placed.append(QRect(x, line.top(), std::min(width, line.right() + 1 - x), line.height()));
        x += width + FactGap + dot + FactGap;
    }
    return placed;
}

constexpr int ExcerptFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

// The note's words wrapped at `width`, at most two lines of them.
int excerptHeight(const QFontMetrics& metrics, const QString& text, int width)
{
    const int wrapped = metrics.boundingRect(0, 0, width, 2000, ExcerptFlags, text).height();
    return std::min(wrapped, metrics.lineSpacing() * ExcerptLines + 2);
}

// A turning arc, a full turn a second, where a picture is on its way.
void paintSpinner(QPainter& painter, const QPointF& centre, const QColor& ink)
{
    static const QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    constexpr qreal Side = 20;
    const int turn = int(clock.elapsed() % 1000) * 360 / 1000;
    painter.save();
    painter.setPen(QPen(ink, 2.5, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(QRectF(centre.x() - Side / 2, centre.y() - Side / 2, Side, Side), -turn * 16, 270 * 16);
    painter.restore();
}

} // namespace

struct FileCardDelegate::Geometry
{
    QRect card;
    QRect preview;
    QRect name;
    QRect facts;
    QRect excerpt; // null without words
    QRect fullNote; // null without words
    QRect download;
};

FileCardDelegate::FileCardDelegate(AttachmentImages& images, QObject* parent)
    : PaintedRowDelegate(parent)
    , m_images(images)
{ }

FileCardDelegate::Geometry FileCardDelegate::geometryOf(
    const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const bool plain = isPlain(index);
    const QFontMetrics name(nameFont(option.font, plain));
    const QFont caption = captionFont(option.font);
    const QFontMetrics small(caption);
    const Room room = roomOf(plain);
    const int inner = CardWidth - 2 * room.inside;
    const QString file = index.data(Qt::DisplayRole).toString();
    const int left = option.rect.left() + room.inside;
    Geometry shape;
    int y = option.rect.top() + room.inside;
    shape.preview = QRect(left, y, inner, PreviewHeight);
    y = shape.preview.bottom() + 1 + room.underPreview;
    const int nameHeight = plain ? std::min(name.boundingRect(0, 0, inner, 2000, NameFlags, file).height(),
                               name.lineSpacing() * NameLines)
                                 : name.height();
    shape.name = QRect(left, y, inner, std::max(nameHeight, name.height()));
    y = shape.name.bottom() + 1 + room.between;
    shape.facts = QRect(left, y, inner, QFontMetrics(factsFont(option.font, plain)).height());
    y = shape.facts.bottom() + 1 + room.between;
    const QString excerpt = index.data(Model::ExcerptRole).toString();
    if (!excerpt.isEmpty()) {
        shape.excerpt = QRect(left, y, inner, excerptHeight(small, excerpt, inner));
        y = shape.excerpt.bottom() + 1 + room.between;
        shape.fullNote = QRect(left, y, wordWidth(caption, tr("View full note")), small.height());
        y = shape.fullNote.bottom() + 1 + room.between;
    }
    // A plain card keeps its Download too: an odyssey's thread shows no
    // attachments, so this pane is the only way to the file.
    const int symbolSide = downloadSymbolSide(caption);
    shape.download = QRect(left, y, symbolSide + SymbolGap + wordWidth(caption, tr("Download")),
        std::max(symbolSide, small.height()));
    y = shape.download.bottom() + 1 + room.inside;
    shape.card = QRect(option.rect.left(), option.rect.top(), CardWidth, y - option.rect.top());
    return shape;
}

bool FileCardDelegate::takeLoadingPainted() const
{
    return std::exchange(m_loadingPainted, false);
}

QRect FileCardDelegate::cardRect(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return geometryOf(option, index).card;
}

QSize FileCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem atTop = option;
    atTop.rect = QRect(0, 0, CardWidth, 0);
    return { CardWidth + Gap, geometryOf(atTop, index).card.height() + Gap };
}

QList<PaintedRowDelegate::Part> FileCardDelegate::parts(
    const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    using Painted = PaintedRowDelegate::Part;
    const Geometry shape = geometryOf(option, index);
    const QString file = index.data(Qt::DisplayRole).toString();
    QList<Painted> shown { Painted::text(shape.name, file) };
    const QStringList facts = index.data(Model::FactListRole).toStringList();
    const QList<QRect> placed
        = factRects(facts, shape.facts, factsFont(option.font, isPlain(index)), option.font);
    for (qsizetype i = 0; i < facts.size(); ++i)
        shown << Painted::text(placed.at(i), facts.at(i));
    if (const QString day = index.data(Model::DayRole).toString(); !day.isEmpty())
        shown << Painted::text(shape.facts, day);
    if (!shape.excerpt.isNull()) {
        shown << Painted::text(shape.excerpt, index.data(Model::ExcerptRole).toString())
              << Painted::button(int(Part::fullNote), shape.fullNote, tr("View full note"));
    }
    shown << Painted::button(int(Part::download), shape.download, tr("Download %1").arg(file));
    return shown;
}

QString FileCardDelegate::rowDescription(const QModelIndex& index) const
{
    return index.data(Model::FactsRole).toString();
}

QList<PaintedMark> FileCardDelegate::marks(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QString path = index.data(Model::PicturePathRole).toString();
    if (path.isEmpty() || !m_images.isLoading(path, AttachmentImages::Size::Preview))
        return {};
    const QPoint centre = geometryOf(option, index).preview.center();
    return { PaintedMark::mark(QRect(centre - QPoint(12, 12), QSize(24, 24)), QStringLiteral("loading")) };
}

void FileCardDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const Geometry shape = geometryOf(option, index);
    const QPalette& page = option.palette;
    const QColor fill = cardFill(page);
    const QPalette inside = CardFrame::paletteInside(page, fill);
    painter->save();
    CardFace { fill, CardFrame::edgeAround(page, fill), Radius }.paint(*painter, shape.card);
    const bool focused = option.state & QStyle::State_HasFocus;
    if (focused && focusedPart(index) == NoPart) {
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(VeyruneStyle::focusRing(page), 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(shape.card).adjusted(1, 1, -1, -1), Radius, Radius);
        painter->setRenderHint(QPainter::Antialiasing, false);
    }
    paintPreview(*painter, index, shape.preview, inside);

    const bool plain = isPlain(index);
    const QFont nameWords = nameFont(option.font, plain);
    painter->setFont(nameWords);
    painter->setPen(inside.color(QPalette::WindowText));
    const QString file = index.data(Qt::DisplayRole).toString();
    if (plain) {
        painter->save();
        painter->setClipRect(shape.name);
        painter->drawText(shape.name, NameFlags, file);
        painter->restore();
    } else {
        painter->drawText(shape.name, Qt::AlignLeft | Qt::AlignVCenter,
            QFontMetrics(nameWords).elidedText(file, Qt::ElideMiddle, shape.name.width()));
    }

    painter->setFont(factsFont(option.font, plain));
    const QColor secondary = TextStyle::color(TextStyle::Color::Secondary, inside);
    painter->setPen(secondary);
    const QStringList facts = index.data(Model::FactListRole).toStringList();
    const QList<QRect> placed = factRects(facts, shape.facts, painter->font(), option.font);
    for (qsizetype i = 0; i < facts.size(); ++i) {
        painter->drawText(placed.at(i), Qt::AlignLeft | Qt::AlignVCenter, facts.at(i));
        if (i == 0)
            continue;
        painter->save();
        painter->setFont(option.font);
        const int dot = painter->fontMetrics().horizontalAdvance(FactDot);
        painter->drawText(
            QRect(placed.at(i).left() - FactGap - dot, shape.facts.top(), dot, shape.facts.height()),
            Qt::AlignCenter, FactDot);
        painter->restore();
    }
    painter->drawText(shape.facts, Qt::AlignRight | Qt::AlignVCenter, index.data(Model::DayRole).toString());

    const QFont caption = captionFont(option.font);
    painter->setFont(caption);

    const auto linkFont = [&](Part part) {
        QFont font = caption;
        font.setUnderline(isHovered(index, int(part)) || (focused && focusedPart(index) == int(part)));
        return font;
    };
    if (!shape.excerpt.isNull()) {
        painter->save();
        painter->setClipRect(shape.excerpt);
        painter->drawText(shape.excerpt, ExcerptFlags, index.data(Model::ExcerptRole).toString());
        painter->restore();
        painter->setFont(linkFont(Part::fullNote));
        painter->setPen(TextStyle::color(TextStyle::Color::Link, inside));
        painter->drawText(shape.fullNote, Qt::AlignLeft | Qt::AlignVCenter, tr("View full note"));
    }
    const QColor words = inside.color(QPalette::ButtonText);
    const int symbolSide = downloadSymbolSide(caption);
    const QRect symbol(
        shape.download.left(), shape.download.center().y() - symbolSide / 2, symbolSide, symbolSide);
    Symbols::paint(*painter, symbol, QStringLiteral("arrow.down.circle"), words);
    painter->setFont(linkFont(Part::download));
    painter->setPen(words);
    painter->drawText(shape.download.adjusted(symbolSide + SymbolGap, 0, 0, 0),
        Qt::AlignLeft | Qt::AlignVCenter, tr("Download"));
    painter->restore();
}

void FileCardDelegate::paintPreview(
    QPainter& painter, const QModelIndex& index, const QRect& rect, const QPalette& inside) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect;
    QPainterPath clip;
    clip.addRoundedRect(box, PreviewRadius, PreviewRadius);
    painter.setClipPath(clip);
    // A plain card's tile is fainter and its symbol smaller: it never holds a picture.
    const bool plain = isPlain(index);
    painter.fillRect(box,
        ReadableColor::blend(
            inside.color(QPalette::Window), inside.color(QPalette::Text), plain ? 0.03 : 0.05));
    const QString path = index.data(Model::PicturePathRole).toString();
    const QImage* picture = path.isEmpty() ? nullptr : m_images.image(path, AttachmentImages::Size::Preview);
    if (picture) {
        const QSize filled = picture->size().scaled(rect.size(), Qt::KeepAspectRatioByExpanding);
        painter.drawImage(QRectF(box.center().x() - filled.width() / 2.0,
                              box.center().y() - filled.height() / 2.0, filled.width(), filled.height()),
            *picture);
    } else if (!path.isEmpty() && m_images.isLoading(path, AttachmentImages::Size::Preview)) {
        m_loadingPainted = true;
        paintSpinner(painter, box.center(), TextStyle::color(TextStyle::Color::Secondary, inside));
    } else {
        const qreal side = plain ? 40 : 48;
        Symbols::paint(painter, QRectF(box.center().x() - side / 2, box.center().y() - side / 2, side, side),
            index.data(Model::SymbolRole).toString(), TextStyle::color(TextStyle::Color::Secondary, inside));
    }
    // A video's still is marked as one while it loads and where it could not be loaded too.
    if (!path.isEmpty() && index.data(Model::VideoRole).toBool()) {
        const QRectF mark(
            box.center().x() - PlaySide / 2.0, box.center().y() - PlaySide / 2.0, PlaySide, PlaySide);
        Symbols::paintShadowed(painter, mark, QStringLiteral("play.circle.fill"), ThemeColors::onFill(),
            ThemeColors::shade(0.33), PlayShadowRadius);
    }
    painter.restore();
}
