#include "AttachmentViewer.h"

#include "SheetHeader.h"

#include "Veyrune/Models/LocalNoteAttachment.h"
#include "Veyrune/Notes/State/AttachmentImages.h"
#include "Veyrune/Theme/State/ThemeColors.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>

AttachmentViewer::AttachmentViewer(
    AttachmentImages& images, const LocalNoteAttachment& attachment, QWidget* parent)
    : QDialog(parent)
    , m_images(images)
    , m_path(attachment.filePath())
    , m_picture(new QLabel(this))
    , m_loading(new QProgressBar(this))
{
    setObjectName(QStringLiteral("attachmentViewer"));
    setWindowTitle(attachment.fileName());
    setAccessibleName(attachment.fileName());
    resize(1000, 720);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(sheetHeader(*this, attachment.fileName(), QStringLiteral("closeViewer")));
    // The picture lies on black, whatever the theme, as photographs are best seen.
    auto* stage = new QWidget(this);
    stage->setObjectName(QStringLiteral("viewerStage"));
    stage->setAutoFillBackground(true);
    QPalette black = stage->palette();
    black.setColor(QPalette::Window, ThemeColors::mediaGround());
    black.setColor(QPalette::WindowText, ThemeColors::onFill());
    stage->setPalette(black);
    auto* stageLayout = new QVBoxLayout(stage);
    m_picture->setParent(stage);
    m_picture->setObjectName(QStringLiteral("viewerPicture"));
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setMinimumSize(200, 200);
    m_picture->setAccessibleName(attachment.fileName());
    stageLayout->addWidget(m_picture, 1);
    m_loading->setObjectName(QStringLiteral("viewerLoading"));
    m_loading->setAccessibleName(QStringLiteral("Loading"));
    m_loading->setRange(0, 0);
    m_loading->setTextVisible(false);
    m_loading->setMaximumWidth(240);
    stageLayout->addWidget(m_loading, 0, Qt::AlignCenter);
    layout->addWidget(stage, 1);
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
    const bool failed = m_path.trimmed().isEmpty() || m_images.failed(m_path, AttachmentImages::Size::Full);
    m_loading->setVisible(!shown && !failed);
    if (!shown) {
        m_picture->setText(failed ? QStringLiteral("Failed to load image") : QString());
        m_picture->setVisible(failed);
        return;
    }
    m_picture->show();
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
