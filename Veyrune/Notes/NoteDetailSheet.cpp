#include "NoteDetailSheet.h"

#include "SheetHeader.h"

#include "Veyrune/Notes/State/ThreadNote.h"
#include "Veyrune/Platform/Foundation/DateStyle.h"
#include "Veyrune/Theme/Divider.h"
#include "Veyrune/Theme/ScrollPage.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

NoteDetailSheet::NoteDetailSheet(const ThreadNote& note, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("noteDetailSheet"));
    setWindowTitle(QStringLiteral("Note"));
    setAccessibleName(QStringLiteral("Note"));
    setMinimumSize(400, 300);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QHBoxLayout* header = sheetHeader(*this, QStringLiteral("Note"), QStringLiteral("closeSheet"));
    header->setContentsMargins(16, 16, 16, 16);
    layout->addLayout(header);
    layout->addWidget(Divider::line(this));

    auto* body = new QWidget;
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(16, 16, 16, 16);
    bodyLayout->setSpacing(12);
    if (!note.text.isEmpty()) {
        auto* text = new QLabel(note.text, body);
        text->setObjectName(QStringLiteral("noteText"));
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        bodyLayout->addWidget(text);
    }
    auto* footer = new QHBoxLayout;
    auto* author = new QLabel(note.authorName.value_or(QString()), body);
    author->setObjectName(QStringLiteral("noteAuthor"));
    author->setTextFormat(Qt::PlainText);
    auto* when
        = new QLabel(DateText::format(note.createdAt, DateStyle::medium, TimeStyle::short_, QLocale()), body);
    when->setObjectName(QStringLiteral("noteDate"));
    for (QLabel* label : { author, when }) {
        TextStyle::setSize(*label, TextStyle::Size::Caption);
        TextStyle::setColor(*label, TextStyle::Color::Secondary);
    }
    author->setVisible(note.authorName.has_value());
    footer->addWidget(author);
    footer->addStretch(1);
    footer->addWidget(when);
    bodyLayout->addLayout(footer);
    bodyLayout->addStretch(1);
    layout->addWidget(ScrollPage::wrap(body, QStringLiteral("Note"), this), 1);
}
