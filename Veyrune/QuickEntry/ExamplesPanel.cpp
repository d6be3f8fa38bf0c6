#include "ExamplesPanel.h"

#include "Veyrune/Scheduling/Language/ExampleSentences.h"
#include "Veyrune/Theme/ButtonLook.h"
#include "Veyrune/Theme/ScrollPage.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton* exampleRow(const NLExample& example, QWidget* parent)
{
    const QPalette around = QApplication::palette();
    auto* row = new QPushButton(parent);
    row->setObjectName(QStringLiteral("example"));
    row->setAccessibleName(example.text);
    row->setAccessibleDescription(example.category);
    row->setAutoDefault(false);
    ButtonLook::setCard(*row);
    ButtonLook::setCardRadius(*row, 6);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(8, 8, 8, 8);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* sentence = new QLabel(example.text, row);
    sentence->setWordWrap(true);
    sentence->setTextFormat(Qt::PlainText);
    TextStyle::setSize(*sentence, TextStyle::Size::Subheadline);
    auto* category = new QLabel(example.category, row);
    TextStyle::setSize(*category, TextStyle::Size::Caption2);
    TextStyle::setColor(*category, TextStyle::Color::Secondary);
    texts->addWidget(sentence);
    texts->addWidget(category);
    // A row taller than its words keeps the topic under the sentence.
    texts->addStretch(1);
    line->addLayout(texts, 1);
    auto* arrow = new QLabel(row);
    arrow->setPixmap(Symbols::pixmap(QStringLiteral("arrow.up.left"), QSize(12, 12),
        TextStyle::color(TextStyle::Color::Secondary, around), row->devicePixelRatioF()));
    line->addWidget(arrow);
    for (QLabel* part : { sentence, category, arrow })
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->setMinimumHeight(line->sizeHint().height());
    return row;
}

} // namespace

ExamplesPanel::ExamplesPanel(QWidget* parent)
    : QScrollArea(parent)
{
    setObjectName(QStringLiteral("examplesPanel"));
    ScrollPage::dress(*this, QStringLiteral("Examples"));
    setWidgetResizable(true);
    setMaximumHeight(200);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);
    auto* hint = new QLabel(QStringLiteral("Tap an example to use it"), content);
    hint->setContentsMargins(0, 0, 0, 4);
    TextStyle::setSize(*hint, TextStyle::Size::Caption);
    TextStyle::setColor(*hint, TextStyle::Color::Secondary);
    column->addWidget(hint);
    for (const NLExample& example : ExampleSentences::allExamples().mid(0, ShownExamples)) {
        QPushButton* row = exampleRow(example, content);
        connect(
            row, &QPushButton::clicked, this, [this, text = example.text] { Q_EMIT exampleSelected(text); });
        column->addWidget(row);
    }
    setWidget(content);
}
