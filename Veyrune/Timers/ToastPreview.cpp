#include "ToastPreview.h"

#include "Veyrune/Platform/Notifications/NotificationPreferences.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QPainter>
#include <QStyle>

namespace {

constexpr int EdgeMargin = 16;
constexpr int LineSpacing = 4;

} // namespace

ToastPreview::ToastPreview(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("toastPreview"));
    setAccessibleName(QStringLiteral("Preview"));
    setFixedHeight(140);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ToastPreview::setLook(const PomodoroToastLook& look, const QString& title, const QString& message)
{
    m_look = look;
    m_title = title;
    m_message = message;
    layOut();
    update();
}

QRect ToastPreview::cardGeometry() const
{
    return m_card;
}

void ToastPreview::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void ToastPreview::layOut()
{
    const ToastMetrics style = toastMetrics(m_look.size, m_look.textSize);
    const QFontMetrics title(TextStyle::font(style.title));
    const QFontMetrics message(TextStyle::font(style.message));
    const QSize size(
        std::max(title.horizontalAdvance(m_title), message.horizontalAdvance(m_message)) + 2 * style.padding,
        title.height() + LineSpacing + message.height() + 2 * style.padding);
    const QRect area = rect().adjusted(EdgeMargin, EdgeMargin, -EdgeMargin, -EdgeMargin);
    m_card = QStyle::alignedRect(layoutDirection(), m_look.alignment(), size, area);
}

void ToastPreview::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The text ink stands for white in both schemes, as in the other washes.
    QColor box = palette().color(QPalette::Text);
    box.setAlphaF(0.05f);
    p.setPen(Qt::NoPen);
    p.setBrush(box);
    p.drawRoundedRect(QRectF(rect()), 12, 12);

    const ToastMetrics style = toastMetrics(m_look.size, m_look.textSize);
    const QColor text = m_look.shownTextColor();
    p.setBrush(m_look.shownBackgroundColor());
    p.drawRoundedRect(QRectF(m_card), 12, 12);

    const QRect inner = m_card.adjusted(style.padding, style.padding, -style.padding, -style.padding);
    const QFont titleFont = TextStyle::font(style.title);
    p.setFont(titleFont);
    p.setPen(text);
    p.drawText(inner, Qt::AlignHCenter | Qt::AlignTop, m_title);
    QColor messageColor = text;
    messageColor.setAlphaF(0.9f);
    p.setFont(TextStyle::font(style.message));
    p.setPen(messageColor);
    p.drawText(inner.adjusted(0, QFontMetrics(titleFont).height() + LineSpacing, 0, 0),
        Qt::AlignHCenter | Qt::AlignTop, m_message);
}
