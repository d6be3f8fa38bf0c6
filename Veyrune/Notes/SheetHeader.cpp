#include "SheetHeader.h"

#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QDialog>
#include <QLabel>
#include <QToolButton>

QHBoxLayout* sheetHeader(QDialog& sheet, const QString& title, const QString& closeName)
{
    auto* header = new QHBoxLayout;
    auto* heading = new QLabel(title, &sheet);
    heading->setTextFormat(Qt::PlainText);
    TextStyle::setSize(*heading, TextStyle::Size::Headline, QFont::DemiBold);
    auto* close = new QToolButton(&sheet);
    close->setObjectName(closeName);
    Symbols::setSecondaryIcon(*close, QStringLiteral("xmark.circle.fill"));
    close->setIconSize(QSize(24, 24));
    close->setAutoRaise(true);
    close->setAccessibleName(QStringLiteral("Close"));
    QObject::connect(close, &QToolButton::clicked, &sheet, &QDialog::accept);
    header->addWidget(heading, 1);
    header->addWidget(close);
    return header;
}
