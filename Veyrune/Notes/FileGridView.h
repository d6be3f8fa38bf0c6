#pragma once

#include "FileCardDelegate.h"

#include "Veyrune/Theme/PaintedListView.h"

class FileGridModel;

// A files grid over a FileGridModel: cards side by side in rows as many as
// the width holds, the view scrolling them itself, so only the cards in
// sight are painted however many files the item has. A card's preview
// opens the file; its links open the note and download the file. From the
// keyboard the arrows walk the cards and, within a card, Left and Right
// step through its preview and links before going on to the next card;
// Return or Space presses the one stepped on, and on the card itself opens
// the file.
class FileGridView : public PaintedListView
{
    Q_OBJECT

public:
    FileGridView(FileGridModel& model, AttachmentImages& images, QWidget* parent = nullptr);

    FileGridModel& files() const { return m_model; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return false; }

Q_SIGNALS:
    void openRequested(const QUuid& attachmentId);
    void noteRequested(int row);
    void downloadRequested(const QUuid& attachmentId);

protected:
    int partForKey(const QKeyEvent& event) const override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void activate(const QModelIndex& index, int part);

    FileGridModel& m_model;
};
