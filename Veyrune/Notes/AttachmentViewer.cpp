#include "AttachmentViewer.h"

#include "SheetHeader.h"

#include "Veyrune/Models/LocalNoteAttachment.h"
#include "Veyrune/Notes/State/AttachmentImages.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

AttachmentViewer::AttachmentViewer(
    AttachmentImages& images, const LocalNoteAttachment& attachment, QWidget* parent)
    : QDialog(parent)
    , m_images(images)
    , m_path(attachment.filePath())
    , m_picture(new QLabel(this))
{
    setObjectName(QStringLiteral("attachmentViewer"));
    setWindowTitle(attachment.fileName());
    setAccessibleName(attachment.fileName());
    resize(1000, 720);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(sheetHeader(*this, attachment.fileName(), QStringLiteral("closeViewer")));
    m_picture->setObjectName(QStringLiteral("viewerPicture"));
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setMinimumSize(200, 200);
    m_picture->setAccessibleName(attachment.fileName());
    layout->addWidget(m_picture, 1);
    connect(&images, &AttachmentImages::loaded, this, [this](const QString& path) {
        if (path == m_path)
            refresh();
    });
    refresh();
}

void AttachmentViewer::refresh()
{
    const QImage* full = m_images.image(m_path, AttachmentImages::Size::Full);
    const QImage* shown = full ? full : m_images.image(m_path, AttachmentImages::Size::Preview);
    if (!shown) {
        m_picture->setText(m_images.failed(m_path, AttachmentImages::Size::Full)
                ? QStringLiteral("The picture could not be loaded")
                : QStringLiteral("Loading…"));
        return;
    }
    const qreal ratio = devicePixelRatioF();
    QImage fitted = shown->scaled(m_picture->size() * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    fitted.setDevicePixelRatio(ratio);
    m_picture->setPixmap(QPixmap::fromImage(fitted));
}

void AttachmentViewer::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    refresh();
}
