#include "WordMenuButton.h"

#include <QMenu>

WordMenuButton::WordMenuButton(
    const QStringList& words, const QString& objectName, const QString& spokenName, QWidget* parent)
    : MenuChip(objectName, parent)
{
    setAccessibleName(spokenName);
    for (const QString& word : words)
        menu()->addAction(word, this, [this, word] { Q_EMIT chosen(word); });
}

void WordMenuButton::setWord(const QString& word)
{
    setText(word);
    setAccessibleDescription(word);
}
