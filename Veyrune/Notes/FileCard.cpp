#include "FileCard.h"

#include "FilePreview.h"
#include "NoteDetailSheet.h"

#include "Veyrune/Models/LocalNoteAttachment.h"
#include "Veyrune/Notes/State/FileFacts.h"
#include "Veyrune/Theme/ButtonLook.h"
#include "Veyrune/Theme/ShownWords.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Its words start at its edge, in line with the card's texts above it.
QPushButton* linkButton(const QString& text, const QString& symbol, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    ButtonLook::setLink(*button);
    if (!symbol.isEmpty())
        button->setIcon(Symbols::icon(symbol, parent->palette()));
    TextStyle::setSize(*button, TextStyle::Size::Caption);
    return button;
}

} // namespace

FileCard::FileCard(
    const FileEntry& entry, const QString& authorLine, AttachmentImages& images, QWidget* parent)
    : CardFrame(Surface::raised, parent)
    , m_entry(entry)
    , m_authorLine(authorLine)
{
    LocalNoteAttachment& attachment = *entry.attachment;
    setObjectName(QStringLiteral("fileCard"));
    setAccessibleName(attachment.fileName());
    setFixedWidth(Width);
    setRadius(12);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(6);
    auto* preview = new FilePreview(attachment, images, this);
    preview->setFixedHeight(120);
    connect(preview, &QAbstractButton::clicked, this,
        [this] { Q_EMIT previewActivated(m_entry.attachment->localId()); });
    layout->addWidget(preview);
    layout->addSpacing(6);

    QLabel* name = plainLabel(QString(), this);
    name->setObjectName(QStringLiteral("fileName"));
    TextStyle::setSize(*name, TextStyle::Size::Headline, QFont::DemiBold);
    name->setText(name->fontMetrics().elidedText(attachment.fileName(), Qt::ElideMiddle, Width - 24));
    name->setToolTip(attachment.fileName());
    layout->addWidget(name);
    QLabel* facts = plainLabel(FileFacts::of(attachment).join(QStringLiteral(" • ")), this);
    facts->setObjectName(QStringLiteral("fileFacts"));
    ShownWords::markDuration(*facts);
    TextStyle::setSize(*facts, TextStyle::Size::Caption);
    TextStyle::setColor(*facts, TextStyle::Color::Secondary);
    layout->addWidget(facts);
    if (!entry.note.text.isEmpty()) {
        QLabel* excerpt = plainLabel(entry.note.text, this);
        excerpt->setObjectName(QStringLiteral("noteExcerpt"));
        excerpt->setWordWrap(true);
        TextStyle::setSize(*excerpt, TextStyle::Size::Caption);
        TextStyle::setColor(*excerpt, TextStyle::Color::Secondary);
        excerpt->setMaximumHeight(excerpt->fontMetrics().lineSpacing() * 2 + 2);
        layout->addWidget(excerpt);
        QPushButton* full = linkButton(QStringLiteral("View full note"), QString(), this);
        full->setObjectName(QStringLiteral("viewFullNote"));
        TextStyle::setColor(*full, TextStyle::Color::Link);
        connect(full, &QPushButton::clicked, this, &FileCard::openNote);
        layout->addWidget(full, 0, Qt::AlignLeft);
    }
    QPushButton* download = linkButton(QStringLiteral("Download"), QStringLiteral("arrow.down.circle"), this);
    download->setObjectName(QStringLiteral("downloadFile"));
    download->setAccessibleName(QStringLiteral("Download ") + attachment.fileName());
    connect(download, &QPushButton::clicked, this,
        [this] { Q_EMIT downloadRequested(m_entry.attachment->localId()); });
    layout->addWidget(download, 0, Qt::AlignLeft);
    layout->addStretch(1);
}

void FileCard::openNote()
{
    auto* sheet = new NoteDetailSheet(m_entry.note, m_authorLine, this);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setWindowModality(Qt::WindowModal);
    sheet->show();
}
