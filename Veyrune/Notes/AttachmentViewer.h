#pragma once

#include <QDialog>
#include <QImage>

class AttachmentImages;
class LocalNoteAttachment;
class QLabel;
class QProgressBar;

// An attached picture whole, scaled to fit a large window on black: fetched
// with the user's token, the preview standing in while the full picture loads.
// Escape or the close button closes it.
class AttachmentViewer : public QDialog
{
    Q_OBJECT

public:
    AttachmentViewer(
        AttachmentImages& images, const LocalNoteAttachment& attachment, QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();

    AttachmentImages& m_images;
    QString m_path;
    QLabel* m_picture;
    QProgressBar* m_loading;
};
