#include "ColorSwatch.h"

#include "Veyrune/Preferences/Appearance/State/SwatchDrag.h"

#include "Veyrune/Theme/State/ThemeColors.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/VeyruneStyle.h"

#include <QApplication>
#include <QDrag>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

namespace {

QRectF discOf(const QWidget& widget)
{
    const QRectF area = QRectF(widget.rect());
    return { area.center().x() - ColorSwatch::Side / 2.0, area.center().y() - ColorSwatch::Side / 2.0,
        double(ColorSwatch::Side), double(ColorSwatch::Side) };
}

} // namespace

ColorSwatch::ColorSwatch(
    SwatchDrag& drag, int list, int index, const QColor& color, const QString& name, QWidget* parent)
    : QAbstractButton(parent)
    , m_drag(drag)
    , m_list(list)
    , m_index(index)
    , m_color(color)
    , m_badge(new QToolButton(this))
{
    setObjectName(QStringLiteral("colorSwatch"));
    setAccessibleName(name);
    setToolTip(name);
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    setFixedSize(sizeHint());
    m_badge->setObjectName(QStringLiteral("removeSwatch"));
    m_badge->setAccessibleName(QStringLiteral("Remove %1").arg(name));
    m_badge->setIcon(Symbols::tinted(
        QStringLiteral("xmark.circle.fill"), ThemeColors::mark(ThemeColors::Role::Alert, palette())));
    m_badge->setIconSize({ 16, 16 });
    m_badge->setAutoRaise(true);
    m_badge->setFocusPolicy(Qt::NoFocus);
    m_badge->setGeometry(width() - 18, 0, 18, 18);
    m_badge->hide();
    connect(m_badge, &QToolButton::clicked, this, [this] { Q_EMIT removeRequested(m_index); });
}

void ColorSwatch::setColor(const QColor& color, const QString& name)
{
    m_color = color;
    setAccessibleName(name);
    setToolTip(name);
    m_badge->setAccessibleName(QStringLiteral("Remove %1").arg(name));
    update();
}

void ColorSwatch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF disc = discOf(*this);
    painter.setOpacity(m_drag.isDragged(m_list, m_index) ? 0.5 : 1.0);
    painter.setBrush(m_color);
    QColor rim = ThemeColors::onFill();
    rim.setAlphaF(0.5f);
    painter.setPen(QPen(rim, 2));
    painter.drawEllipse(disc.adjusted(1, 1, -1, -1));
    // The edge stays visible on a light or dark page whatever the colour.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(palette().color(QPalette::Mid), 1));
    painter.drawEllipse(disc);
    if (m_hovering || hasFocus()) {
        painter.setPen(QPen(VeyruneStyle::focusRing(palette()), 3));
        painter.drawEllipse(disc.adjusted(-2, -2, 2, 2));
    }
    if (m_dropTarget) {
        QPen dashed(ThemeColors::mark(ThemeColors::Role::Accent, palette()), 3, Qt::DashLine);
        painter.setPen(dashed);
        painter.drawEllipse(disc.adjusted(-3, -3, 3, 3));
    }
}

void ColorSwatch::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    m_hovering = true;
    m_badge->setVisible(!m_drag.isActive());
    update();
}

void ColorSwatch::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    m_hovering = false;
    m_badge->hide();
    update();
}

void ColorSwatch::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
        Q_EMIT removeRequested(m_index);
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void ColorSwatch::mousePressEvent(QMouseEvent* event)
{
    m_pressedAt = event->position().toPoint();
    QAbstractButton::mousePressEvent(event);
}

void ColorSwatch::mouseMoveEvent(QMouseEvent* event)
{
    if ((event->buttons() & Qt::LeftButton)
        && (event->position().toPoint() - m_pressedAt).manhattanLength()
            >= QApplication::startDragDistance()) {
        setDown(false);
        startDrag();
        return;
    }
    QAbstractButton::mouseMoveEvent(event);
}

void ColorSwatch::startDrag()
{
    m_drag.begin(m_list, m_index);
    m_badge->hide();
    update();
    auto* drag = new QDrag(this);
    auto* data = new QMimeData;
    data->setText(QString::number(m_index));
    drag->setMimeData(data);
    drag->exec(Qt::MoveAction);
    // Dropped or cancelled, the drag is over: nothing stays marked as dragged.
    m_drag.end();
    update();
}

void ColorSwatch::dragEnterEvent(QDragEnterEvent* event)
{
    if (!m_drag.accepts(m_list, m_index))
        return event->ignore();
    m_dropTarget = true;
    update();
    event->acceptProposedAction();
}

void ColorSwatch::dragLeaveEvent(QDragLeaveEvent* event)
{
    QAbstractButton::dragLeaveEvent(event);
    m_dropTarget = false;
    update();
}

void ColorSwatch::dropEvent(QDropEvent* event)
{
    m_dropTarget = false;
    update();
    event->acceptProposedAction();
    Q_EMIT dropped(m_index);
}

AddSwatchButton::AddSwatchButton(const QString& accessibleName, QWidget* parent)
    : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("addSwatch"));
    setAccessibleName(accessibleName);
    setToolTip(accessibleName);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(sizeHint());
}

void AddSwatchButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF disc = discOf(*this).adjusted(1, 1, -1, -1);
    const QColor ink = palette().color(hasFocus() ? QPalette::Highlight : QPalette::PlaceholderText);
    QPen dashed(ink, 2, Qt::CustomDashLine);
    dashed.setDashPattern({ 2, 2 });
    painter.setPen(dashed);
    painter.drawEllipse(disc);
    Symbols::paint(
        painter, QRectF(disc.center() - QPointF(10, 10), QSizeF(20, 20)), QStringLiteral("plus"), ink);
}

void retireSwatch(QWidget* widget)
{
    widget->hide();
    widget->setParent(nullptr);
    widget->deleteLater();
}
