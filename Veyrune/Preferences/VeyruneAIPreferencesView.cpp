#include "VeyruneAIPreferencesView.h"

#include "Veyrune/Theme/State/ColorNames.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QLabel>
#include <QVBoxLayout>

VeyruneAIPreferencesView::VeyruneAIPreferencesView(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("aiPreferences"));
    setAccessibleName(QStringLiteral("Veyrune AI"));
    setWindowTitle(accessibleName());
    auto* symbol = new QLabel(this);
    symbol->setPixmap(Symbols::pixmap(QStringLiteral("brain.head.profile"), { 60, 60 },
        ReadableColor::mark(ColorNames::colorFromName(QStringLiteral("blue")), palette()),
        devicePixelRatioF()));
    symbol->setAlignment(Qt::AlignCenter);
    symbol->setAccessibleName(QStringLiteral("Veyrune AI symbol"));
    auto* title = new QLabel(QStringLiteral("Veyrune AI"), this);
    title->setFont(TextStyle::font(TextStyle::Size::Title, QFont::Bold, QFont()));
    title->setAlignment(Qt::AlignCenter);
    auto* coming = new QLabel(QStringLiteral("AI-powered features coming soon!"), this);
    coming->setObjectName(QStringLiteral("aiComingSoon"));
    coming->setFont(TextStyle::font(TextStyle::Size::Subheadline));
    TextStyle::setColor(*coming, TextStyle::Color::Secondary);
    coming->setAlignment(Qt::AlignCenter);
    coming->setWordWrap(true);
    auto* column = new QVBoxLayout(this);
    column->setSpacing(20);
    column->addStretch(1);
    column->addWidget(symbol);
    column->addWidget(title);
    column->addWidget(coming);
    column->addStretch(1);
}
