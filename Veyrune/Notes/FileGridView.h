#pragma once

#include "FileCardDelegate.h"

#include "Veyrune/Theme/PaintedListView.h"

class FileGridModel;
class QTimer;

// A files grid over a FileGridModel: cards side by side in rows as many as
// the width holds, the rows standing in the middle, the view scrolling them itself, so only the cards in
// sight are painted however many files the item has. A card's links open
// the note and download the file; its preview only shows it. From the
// keyboard the arrows walk the cards and, within a card, Left and Right
// step through its links before going on to the next card; Return or Space
// presses the one stepped on.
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
    void noteRequested(int row);
    void downloadRequested(const QUuid& attachmentId);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void activate(const QModelIndex& index, int part);
    void centreColumns();

    FileGridModel& m_model;
    FileCardDelegate* m_cards;
    // Turns the spinners of the pictures still loading in sight.
    QTimer* m_spinners;
};
