#include "ExampleRow.h"

#include "Veyrune/Theme/ButtonLook.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

constexpr int PadX = 10;
constexpr int PadY = 6;
constexpr int ArrowSide = 10;
constexpr int ArrowGap = 8;
constexpr int MaxLines = 2;

} // namespace

ExampleRow::ExampleRow(const QString& sentence, QWidget* parent)
    : QPushButton(sentence, parent)
{
    setObjectName(QStringLiteral("example"));
    setAccessibleName(sentence);
    TextStyle::setSize(*this, TextStyle::Size::Caption);
    ButtonLook::setCard(*this);
    ButtonLook::setCardRadius(*this, 6);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

int ExampleRow::wordsWidth(int width) const
{
    return std::max(1, width - 2 * PadX - ArrowGap - ArrowSide);
}

QStringList ExampleRow::shownLines(int width) const
{
    return TextStyle::wrappedLines(text(), font(), wordsWidth(width), MaxLines);
}

int ExampleRow::heightForWidth(int width) const
{
    const int lines = std::max<qsizetype>(1, shownLines(width).size());
    return 2 * PadY + lines * fontMetrics().lineSpacing();
}

QSize ExampleRow::sizeHint() const
{
    const int words = fontMetrics().horizontalAdvance(text());
    const int width = 2 * PadX + words + ArrowGap + ArrowSide;
    return { width, heightForWidth(width) };
}

QSize ExampleRow::minimumSizeHint() const
{
    const int width = 2 * PadX + ArrowGap + ArrowSide + fontMetrics().averageCharWidth() * 8;
    return { width, 2 * PadY + fontMetrics().lineSpacing() };
}

void ExampleRow::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    option.icon = QIcon();
    // The card, and its focus ring when the keyboard is on it; the words are drawn below.
    painter.drawControl(QStyle::CE_PushButton, option);

    const QRect words = QStyle::visualRect(
        layoutDirection(), rect(), QRect(PadX, PadY, wordsWidth(width()), height() - 2 * PadY));
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    const int lineHeight = fontMetrics().lineSpacing();
    const QStringList lines = shownLines(width());
    const int top = words.top() + (words.height() - int(lines.size()) * lineHeight) / 2;
    for (int at = 0; at < lines.size(); ++at)
        painter.drawText(QRect(words.left(), top + at * lineHeight, words.width(), lineHeight),
            Qt::AlignLeading | Qt::AlignVCenter | Qt::TextSingleLine, lines.at(at));

    const QRect arrow = QStyle::visualRect(layoutDirection(), rect(),
        QRect(width() - PadX - ArrowSide, (height() - ArrowSide) / 2, ArrowSide, ArrowSide));
    Symbols::paint(painter, arrow, QStringLiteral("arrow.right.circle"),
        TextStyle::color(TextStyle::Color::Secondary, palette()));
}
