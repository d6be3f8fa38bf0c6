#pragma once

#include "Veyrune/Notes/State/FileEntry.h"

#include "Veyrune/Theme/CardFrame.h"

class AttachmentImages;
class QLabel;

// One file of a files grid: its preview (the picture, a video's thumbnail
// with its play mark, or the file type's symbol), its name and facts, the
// beginning of the note it came with and "View full note", and "Download".
class FileCard : public CardFrame
{
    Q_OBJECT

public:
    static constexpr int Width = 280;

    FileCard(const FileEntry& entry, const QString& authorLine, AttachmentImages& images,
        QWidget* parent = nullptr);

    const FileEntry& entry() const { return m_entry; }

Q_SIGNALS:
    void previewActivated(const QUuid& attachmentId);
    void downloadRequested(const QUuid& attachmentId);

private:
    void openNote();

    FileEntry m_entry;
    QString m_authorLine;
};
