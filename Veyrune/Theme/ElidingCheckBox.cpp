#include "ElidingCheckBox.h"

#include <QStyleOptionButton>
#include <QStylePainter>

ElidingCheckBox::ElidingCheckBox(const QString& text, QWidget* parent)
    : QCheckBox(text, parent)
{
    setAccessibleName(text);
    // A button takes its whole words as its least width; this one may give way down to its ellipsis.
    setSizePolicy(QSizePolicy::Preferred, sizePolicy().verticalPolicy());
}

QSize ElidingCheckBox::minimumSizeHint() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text = QStringLiteral("…");
    return style()->sizeFromContents(
        QStyle::CT_CheckBox, &option, option.fontMetrics.size(Qt::TextShowMnemonic, option.text), this);
}

int ElidingCheckBox::roomForText() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
    const int symbol = icon().isNull() ? 0 : iconSize().width() + 4;
    return contents.width() - symbol;
}

QString ElidingCheckBox::shownText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideRight, roomForText());
}

void ElidingCheckBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text = shownText();
    painter.drawControl(QStyle::CE_CheckBox, option);
}

void ElidingCheckBox::resizeEvent(QResizeEvent* event)
{
    QCheckBox::resizeEvent(event);
    setToolTip(shownText() == text() ? QString() : text());
}
