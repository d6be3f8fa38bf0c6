#include "InAppToastView.h"

#include "NotificationToastLook.h"

#include "Veyrune/App/RootGate.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Notifications/NotificationPreferences.h"
#include "Veyrune/Theme/SpringCurve.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QVBoxLayout>

namespace {
const QString& prefix = NotificationPreferences::ToastKeyPrefix;
} // namespace

InAppToastView::InAppToastView(RootGate& gate, UserDefaults& defaults, QWidget* parent)
    : QWidget(parent)
    , m_gate(gate)
    , m_defaults(defaults)
    , m_title(new QLabel(this))
    , m_body(new QLabel(this))
{
    setObjectName(QStringLiteral("inAppToast"));
    setAccessibleName(QStringLiteral("Notification"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_title->setObjectName(QStringLiteral("inAppToastTitle"));
    m_body->setObjectName(QStringLiteral("inAppToastBody"));
    for (QLabel* label : { m_title, m_body }) {
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignHCenter);
        label->setWordWrap(true);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(4);
    layout->addWidget(m_title);
    layout->addWidget(m_body);
    parent->installEventFilter(this);
    auto* opacity = new QGraphicsOpacityEffect(this);
    setGraphicsEffect(opacity);
    m_fade = new QPropertyAnimation(opacity, "opacity", this);
    // Faded in, the toast is drawn as it is, sharp, with no effect in between.
    connect(m_fade, &QPropertyAnimation::finished, this, [this, opacity] {
        if (m_fade->endValue().toDouble() == 0)
            hide();
        else
            opacity->setEnabled(false);
    });
    connect(&m_gate, &RootGate::toastChanged, this, &InAppToastView::follow);
    connect(&m_defaults, &UserDefaults::changed, this, [this](const QString& key) {
        if (key.startsWith(prefix))
            follow();
    });
    follow();
}

void InAppToastView::follow()
{
    const auto& message = m_gate.toastMessage();
    const bool shown
        = NotificationPreferences::read(m_defaults).toastEnabled && m_gate.isToastVisible() && message;
    if (!shown) {
        // The gate's hide fades it out; switching toasts off takes it away at once.
        if (isVisible() && !m_gate.isToastVisible())
            fade(FadeOut);
        else
            hide();
        return;
    }
    m_title->setText(message->title);
    m_body->setText(message->body);
    m_body->setVisible(!message->body.isEmpty());
    const NotificationToastLook look = NotificationToastLook::read(m_defaults);
    m_fill = look.background;
    QColor text = look.text;
    m_title->setFont(TextStyle::font(look.title));
    m_body->setFont(TextStyle::font(look.message));
    QPalette palette = m_title->palette();
    palette.setColor(QPalette::WindowText, text);
    m_title->setPalette(palette);
    text.setAlphaF(0.9);
    palette.setColor(QPalette::WindowText, text);
    m_body->setPalette(palette);
    layout()->setContentsMargins(look.padding, look.padding, look.padding, look.padding);
    place();
    if (!isVisible() || m_fade->endValue().toDouble() == 0)
        fade(FadeIn);
    show();
    raise();
}

void InAppToastView::fade(Fade direction)
{
    m_fade->stop();
    const bool in = direction == FadeIn;
    m_fade->setDuration(in ? FadeInMs : FadeOutMs);
    // In on a spring of response 0.3 s that does not overshoot, out easing off.
    m_fade->setEasingCurve(
        in ? SpringCurve::curve<300, 100, FadeInMs>() : QEasingCurve(QEasingCurve::OutQuad));
    graphicsEffect()->setEnabled(true);
    const qreal now = static_cast<QGraphicsOpacityEffect*>(graphicsEffect())->opacity();
    m_fade->setStartValue(in && !isVisible() ? 0.0 : now);
    m_fade->setEndValue(in ? 1.0 : 0.0);
    m_fade->start();
}

// At the toast settings' place inside the window: 12 from the sides, 12
// below a top edge, 24 above a bottom edge.
void InAppToastView::place()
{
    if (!parentWidget())
        return;
    const QString position = NotificationPreferences::read(m_defaults).toastPosition;
    const Qt::Alignment place = toastAlignment(position);
    const QRect area = parentWidget()->rect().adjusted(
        12, position.startsWith(u"top") ? 12 : 0, -12, position.startsWith(u"bottom") ? -24 : 0);
    const int width = qMin(naturalWidth(), area.width());
    const QSize size = QSize(width, heightForWidth(width)).boundedTo(area.size());
    int x = area.left() + (area.width() - size.width()) / 2;
    if (place & Qt::AlignLeft)
        x = area.left();
    else if (place & Qt::AlignRight)
        x = area.right() - size.width() + 1;
    const int y = place & Qt::AlignBottom ? area.bottom() - size.height() + 1 : area.top();
    setGeometry(QRect(QPoint(x, y), size));
}

// As wide as its longest line, so a short notice reads on one line; only a
// window narrower than that wraps it.
int InAppToastView::naturalWidth() const
{
    int text = 0;
    for (const QLabel* label : { m_title, m_body }) {
        if (label->isVisibleTo(this))
            text = qMax(text,
                label->fontMetrics()
                        .boundingRect(QRect(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX), 0, label->text())
                        .width()
                    + 1);
    }
    const QMargins padding = layout()->contentsMargins();
    return text + padding.left() + padding.right();
}

bool InAppToastView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible())
        place();
    return QWidget::eventFilter(watched, event);
}

void InAppToastView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_fill);
    painter.drawRoundedRect(QRectF(rect()), 12, 12);
}
