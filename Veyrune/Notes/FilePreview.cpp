#include "FilePreview.h"

#include "Veyrune/Models/LocalNoteAttachment.h"
#include "Veyrune/Notes/State/AttachmentImages.h"
#include "Veyrune/Notes/State/FileIcon.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"
#include "Veyrune/Theme/VeyruneStyle.h"

#include <QPainter>
#include <QPainterPath>

FilePreview::FilePreview(LocalNoteAttachment& attachment, AttachmentImages& images, QWidget* parent)
    : QAbstractButton(parent)
    , m_attachment(attachment)
    , m_images(images)
{
    setObjectName(QStringLiteral("filePreview"));
    setAccessibleName(QStringLiteral("Open ") + attachment.fileName());
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    connect(&images, &AttachmentImages::loaded, this, [this](const QString&) { update(); });
}

QSize FilePreview::sizeHint() const
{
    return { 256, 120 };
}

void FilePreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    const QColor ink = palette().color(QPalette::Text);
    QPainterPath clip;
    clip.addRoundedRect(box, 8, 8);
    painter.setClipPath(clip);
    painter.fillRect(box, ReadableColor::blend(palette().color(QPalette::Window), ink, 0.05));
    const bool video = m_attachment.mimeType().startsWith(u"video/");
    const std::optional<QString> picturePath = m_attachment.isImage()
        ? std::optional(m_attachment.filePath())
        : (video ? m_attachment.thumbnailPath() : std::nullopt);
    const QImage* picture
        = picturePath ? m_images.image(*picturePath, AttachmentImages::Size::Preview) : nullptr;
    if (picture) {
        const QSize filled = picture->size().scaled(box.size().toSize(), Qt::KeepAspectRatioByExpanding);
        painter.drawImage(QRectF(box.center().x() - filled.width() / 2.0,
                              box.center().y() - filled.height() / 2.0, filled.width(), filled.height()),
            *picture);
    } else {
        Symbols::paint(painter, QRectF(box.center().x() - 24, box.center().y() - 24, 48, 48),
            FileIcon::symbolFor(m_attachment.fileExtension()),
            TextStyle::color(TextStyle::Color::Secondary, palette()));
    }
    if (video && picture) {
        const QRectF mark(box.center().x() - 20, box.center().y() - 20, 40, 40);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 84));
        painter.drawEllipse(mark.adjusted(-2, -2, 2, 2));
        Symbols::paint(painter, mark, QStringLiteral("play.circle.fill"), Qt::white);
    }
    if (hasFocus()) {
        painter.setClipping(false);
        painter.setPen(QPen(VeyruneStyle::focusRing(palette()), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), 8, 8);
    }
}
