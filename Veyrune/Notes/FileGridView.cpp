#include "FileGridView.h"

#include "Veyrune/Notes/State/AttachmentImages.h"
#include "Veyrune/Notes/State/FileGridModel.h"
#include "Veyrune/Theme/ShownWords.h"

#include <QKeyEvent>
#include <QResizeEvent>
#include <QTimer>

#include <algorithm>

using Part = FileCardDelegate::Part;

FileGridView::FileGridView(FileGridModel& model, AttachmentImages& images, QWidget* parent)
    : PaintedListView(new FileCardDelegate(images), parent)
    , m_model(model)
    , m_cards(static_cast<FileCardDelegate*>(&rowDelegate()))
    , m_spinners(new QTimer(this))
{
    m_spinners->setInterval(40);
    connect(m_spinners, &QTimer::timeout, viewport(), qOverload<>(&QWidget::update));
    setObjectName(QStringLiteral("fileGrid"));
    // The cards show files by the names they were given, notes in their
    // writers' words and a video's running time; the grid's own words are
    // its two links.
    ShownWords::markUsersOwn(*this);
    ShownWords::markDuration(*this);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setViewportMargins(FileCardDelegate::Gap, FileCardDelegate::Gap, 0, 0);
    centreColumns();
    setIdRole(FileGridModel::IdRole);
    setModel(&model);
    connect(&images, &AttachmentImages::loaded, viewport(), [this](const QString&) { viewport()->update(); });
    connect(this, &PaintedListView::partActivated, this,
        [this](const QModelIndex& index, int part) { activate(index, part); });
}

QSize FileGridView::sizeHint() const
{
    return QListView::sizeHint();
}

QSize FileGridView::minimumSizeHint() const
{
    return QListView::minimumSizeHint();
}

void FileGridView::activate(const QModelIndex& index, int part)
{
    const FileGridModel::Row& row = m_model.row(index.row());
    switch (Part(part)) {
    case Part::fullNote:
        Q_EMIT noteRequested(index.row());
        break;
    case Part::download:
        Q_EMIT downloadRequested(row.id);
        break;
    case Part::none:
        break;
    }
}

void FileGridView::paintEvent(QPaintEvent* event)
{
    PaintedListView::paintEvent(event);
    // A paint of a part of the grid may miss the card still loading.
    if (m_cards->takeLoadingPainted())
        m_spinners->start();
    else if (event->rect().contains(viewport()->rect()))
        m_spinners->stop();
}

void FileGridView::resizeEvent(QResizeEvent* event)
{
    centreColumns();
    PaintedListView::resizeEvent(event);
}

// Each cell is a card and the gap after it; the width the columns leave over
// is shared out on both sides, so the grid stands in the middle of the area.
void FileGridView::centreColumns()
{
    constexpr int cell = FileCardDelegate::CardWidth + FileCardDelegate::Gap;
    const int area = viewport()->width() + viewportMargins().left();
    const int columns = std::max(1, (area - FileCardDelegate::Gap) / cell);
    const int spare = std::max(0, area - FileCardDelegate::Gap - columns * cell);
    const int left = FileCardDelegate::Gap + spare / 2;
    if (left != viewportMargins().left())
        setViewportMargins(left, viewportMargins().top(), 0, 0);
}

// Left and Right go through the card's parts and on to the card beside it.
void FileGridView::keyPressEvent(QKeyEvent* event)
{
    const bool plain = !(event->modifiers() & ~Qt::KeypadModifier);
    const bool sideways = event->key() == Qt::Key_Left || event->key() == Qt::Key_Right;
    if (plain && sideways && currentIndex().isValid()) {
        QList<int> buttons;
        for (const PaintedRowDelegate::Part& part : partsOf(currentIndex()))
            if (part.actionable())
                buttons << part.id;
        const int at = buttons.indexOf(focusedPart());
        const bool leaves = event->key() == Qt::Key_Right ? at == buttons.size() - 1 : at < 0;
        if (leaves) {
            const QModelIndex next
                = model()->index(currentIndex().row() + (event->key() == Qt::Key_Right ? 1 : -1), 0);
            if (next.isValid())
                setCurrentIndex(next);
            event->accept();
            return;
        }
    }
    PaintedListView::keyPressEvent(event);
}
