#pragma once

#include "Veyrune/Theme/PaintedRowDelegate.h"

class AttachmentImages;

// The painter of a files grid's cards (FileGridModel rows): the preview
// (the picture filling its box, a spinner while it loads, or the file type's
// symbol where there is none; a video with a still under a play mark that
// only says it is one),
// the file's name and facts, the first two lines of its note with "View full
// note", and "Download". The preview takes no clicks. A card is drawn at the
// top of its cell; the cell's right and bottom keep the gap to the next card.
class FileCardDelegate : public PaintedRowDelegate
{
    Q_OBJECT

public:
    enum class Part { none = NoPart, fullNote, download };

    static constexpr int CardWidth = 280;
    static constexpr int Gap = 16;

    explicit FileCardDelegate(AttachmentImages& images, QObject* parent = nullptr);

    void paint(
        QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QList<PaintedRowDelegate::Part> parts(
        const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QString rowDescription(const QModelIndex& index) const override;
    // The spinner of a preview whose picture is on its way ("loading").
    QList<PaintedMark> marks(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The card's own rectangle in a cell drawn in option.rect.
    QRect cardRect(const QStyleOptionViewItem& option, const QModelIndex& index) const;
    // Whether a card painted since the last call showed a picture still
    // loading, whose spinner the view keeps turning.
    bool takeLoadingPainted() const;

private:
    struct Geometry;
    Geometry geometryOf(const QStyleOptionViewItem& option, const QModelIndex& index) const;
    void paintPreview(
        QPainter& painter, const QModelIndex& index, const QRect& box, const QPalette& inside) const;

    AttachmentImages& m_images;
    mutable bool m_loadingPainted = false;
};
