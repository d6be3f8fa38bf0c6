#pragma once

#include "Veyrune/Theme/MenuChip.h"

#include <QStringList>

// A chip that shows one word ("times", "week") and opens a menu of the
// words it offers. A shown word the menu does not offer stays as it is.
class WordMenuButton : public MenuChip
{
    Q_OBJECT

public:
    WordMenuButton(const QStringList& words, const QString& objectName, const QString& spokenName,
        QWidget* parent = nullptr);

    void setWord(const QString& word);

Q_SIGNALS:
    void chosen(QString word);
};
