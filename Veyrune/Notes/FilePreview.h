#pragma once

#include <QAbstractButton>

class AttachmentImages;
class LocalNoteAttachment;

// A file card's preview, 120 high: the picture (a 400×400 rendition) filling
// its box, a video's thumbnail under a play mark, or the file type's symbol
// while nothing else can be shown. Pressing it opens the file.
class FilePreview : public QAbstractButton
{
    Q_OBJECT

public:
    FilePreview(LocalNoteAttachment& attachment, AttachmentImages& images, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    LocalNoteAttachment& m_attachment;
    AttachmentImages& m_images;
};
