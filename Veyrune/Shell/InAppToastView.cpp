#include "InAppToastView.h"

#include "NotificationToastLook.h"

#include "Veyrune/App/RootGate.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Notifications/NotificationPreferences.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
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
    show();
    raise();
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
