#include "ChoiceRow.h"

#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/Symbols.h"

#include <QPainter>

namespace {

constexpr int markSize = 14;
constexpr int gap = 8;

} // namespace

ChoiceRow::ChoiceRow(const QString& text, QWidget* parent)
    : QAbstractButton(parent)
{
    setText(text);
    setAccessibleName(text);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The checkmark takes room from the words, which may wrap anew.
    connect(this, &QAbstractButton::toggled, this, &QWidget::updateGeometry);
}

void ChoiceRow::setMarkColor(const QColor& color)
{
    m_mark = color;
    update();
}

void ChoiceRow::setPadding(const QMargins& padding)
{
    m_padding = padding;
    updateGeometry();
    update();
}

void ChoiceRow::setChosenWordsTinted(bool tinted)
{
    m_chosenWordsTinted = tinted;
    update();
}

QRect ChoiceRow::wordsArea(const QRect& row) const
{
    return row.marginsRemoved(m_padding).adjusted(0, 0, -(isChecked() ? markSize + gap : 0), 0);
}

QString ChoiceRow::shownText() const
{
    constexpr QChar nonBreaking(0x00A0);
    return QString(text())
        .replace(QLatin1StringView(" AM"), nonBreaking + QLatin1StringView("AM"))
        .replace(QLatin1StringView(" PM"), nonBreaking + QLatin1StringView("PM"));
}

QSize ChoiceRow::sizeHint() const
{
    const int width
        = fontMetrics().horizontalAdvance(text()) + gap + markSize + m_padding.left() + m_padding.right();
    return { width, heightForWidth(width) };
}

QSize ChoiceRow::minimumSizeHint() const
{
    const int width
        = fontMetrics().averageCharWidth() * 8 + gap + markSize + m_padding.left() + m_padding.right();
    return { width, heightForWidth(width) };
}

int ChoiceRow::heightForWidth(int width) const
{
    const QRect words = wordsArea(QRect(0, 0, width, 1 << 16));
    const int wrapped = fontMetrics().boundingRect(words, Qt::TextWordWrap, shownText()).height();
    return std::max(wrapped, markSize) + m_padding.top() + m_padding.bottom();
}

void ChoiceRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (underMouse() || hasFocus() || isDown()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(SectionLook::textTinted(*this, isDown() ? 0.12 : 0.06));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    }
    const QColor color = m_mark.isValid() ? m_mark : palette().color(QPalette::Highlight);
    const bool tintedWords = isChecked() && m_chosenWordsTinted;
    painter.setPen(
        tintedWords ? ReadableColor::text(color, palette()) : palette().color(QPalette::WindowText));
    painter.drawText(wordsArea(rect()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, shownText());
    if (isChecked()) {
        const QRect area = rect().adjusted(m_padding.left(), 0, -m_padding.right(), 0);
        const QRect mark(area.right() - markSize + 1, area.center().y() - markSize / 2, markSize, markSize);
        Symbols::tinted(QStringLiteral("checkmark"), color).paint(&painter, mark);
    }
}

void ChoiceRow::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    update();
}

void ChoiceRow::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    update();
}
