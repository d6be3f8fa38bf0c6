#include "WordMenuButton.h"

#include "Veyrune/Theme/TextStyle.h"

#include <QMenu>

WordMenuButton::WordMenuButton(
    const QStringList& words, const QString& objectName, const QString& spokenName, QWidget* parent)
    : MenuChip(objectName, parent)
{
    setAccessibleName(spokenName);
    // The chosen word reads at the size of the amount beside it.
    TextStyle::setSize(*this, TextStyle::Size::Title3);
    for (const QString& word : words)
        menu()->addAction(word, this, [this, word] { Q_EMIT chosen(word); });
}

void WordMenuButton::setWord(const QString& word)
{
    setText(word);
    setAccessibleDescription(word);
}
