#include "TimeOfDayRow.h"

#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/Symbols.h"

#include <QPainter>

namespace {

constexpr int markSize = 14;
constexpr int inset = 4;
constexpr int gap = 8;

} // namespace

TimeOfDayRow::TimeOfDayRow(const QString& text, QWidget* parent)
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

void TimeOfDayRow::setMarkColor(const QColor& color)
{
    m_mark = color;
    update();
}

QRect TimeOfDayRow::wordsArea(const QRect& row) const
{
    return row.adjusted(inset, inset, -(inset + (isChecked() ? markSize + gap : 0)), -inset);
}

QString TimeOfDayRow::shownText() const
{
    constexpr QChar nonBreaking(0x00A0);
    return QString(text())
        .replace(QLatin1StringView(" AM"), nonBreaking + QLatin1StringView("AM"))
        .replace(QLatin1StringView(" PM"), nonBreaking + QLatin1StringView("PM"));
}

QSize TimeOfDayRow::sizeHint() const
{
    const int width = fontMetrics().horizontalAdvance(text()) + gap + markSize + 2 * inset;
    return { width, heightForWidth(width) };
}

QSize TimeOfDayRow::minimumSizeHint() const
{
    const int width = fontMetrics().averageCharWidth() * 8 + gap + markSize + 2 * inset;
    return { width, heightForWidth(width) };
}

int TimeOfDayRow::heightForWidth(int width) const
{
    const QRect words = wordsArea(QRect(0, 0, width, 1 << 16));
    const int wrapped = fontMetrics().boundingRect(words, Qt::TextWordWrap, shownText()).height();
    return std::max(wrapped, markSize) + 2 * inset;
}

void TimeOfDayRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (underMouse() || hasFocus() || isDown()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(SectionLook::textTinted(*this, isDown() ? 0.12 : 0.06));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    }
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(wordsArea(rect()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, shownText());
    if (isChecked()) {
        const QRect area = rect().adjusted(inset, 0, -inset, 0);
        const QRect mark(area.right() - markSize + 1, area.center().y() - markSize / 2, markSize, markSize);
        const QColor color = m_mark.isValid() ? m_mark : palette().color(QPalette::Highlight);
        Symbols::tinted(QStringLiteral("checkmark"), color).paint(&painter, mark);
    }
}

void TimeOfDayRow::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    update();
}

void TimeOfDayRow::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    update();
}
