#include "WordMenuButton.h"

#include "Veyrune/Theme/SectionLook.h"

#include <QMenu>

WordMenuButton::WordMenuButton(
    const QStringList& words, const QString& objectName, const QString& spokenName, QWidget* parent)
    : QToolButton(parent)
{
    setObjectName(objectName);
    setAccessibleName(spokenName);
    setCursor(Qt::PointingHandCursor);
    setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(this);
    for (const QString& word : words)
        menu->addAction(word, this, [this, word] { Q_EMIT chosen(word); });
    setMenu(menu);
    // The label's own "▾" says a menu opens; the style draws no second arrow.
    setStyleSheet(
        QStringLiteral("QToolButton { border: none; border-radius: 13px; padding: 5px 12px; background: %1; }"
                       " QToolButton::menu-indicator { image: none; width: 0; }")
            .arg(SectionLook::textTinted(*this, 0.07).name(QColor::HexArgb)));
}

void WordMenuButton::setWord(const QString& word)
{
    setText(word + QStringLiteral("  ▾"));
    setAccessibleDescription(word);
}
