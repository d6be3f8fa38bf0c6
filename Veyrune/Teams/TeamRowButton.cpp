#include "TeamRowButton.h"

#include "Veyrune/Theme/CardFrame.h"
#include "Veyrune/Theme/SectionLook.h"

#include <QLayout>
#include <QPainter>

TeamRowButton::TeamRowButton(QWidget* parent, Look look)
    : QAbstractButton(parent)
    , m_look(look)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

QSize TeamRowButton::sizeHint() const
{
    return layout() ? layout()->sizeHint() : QSize();
}

QSize TeamRowButton::minimumSizeHint() const
{
    return layout() ? layout()->minimumSize() : QSize();
}

void TeamRowButton::adopt(QWidget* child)
{
    child->setAttribute(Qt::WA_TransparentForMouseEvents);
    child->setFocusPolicy(Qt::NoFocus);
}

void TeamRowButton::paintEvent(QPaintEvent*)
{
    const bool lit = underMouse() || hasFocus() || isDown();
    const qreal radius = m_look == Look::Card ? 12 : m_look == Look::Glass ? 10 : 8;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_look == Look::Glass) {
        // The glass cards' fill, so a row found matches the members' rows under it, of the
        // page it stands on: a row that cannot be pressed dims its words, not its card.
        // Focus draws the ring a card draws, since the fill alone does not change.
        QColor glass = CardFrame::raisedFill(parentWidget() ? parentWidget()->palette() : palette());
        glass.setAlphaF(CardFrame::GlassOpacity);
        painter.setPen(hasFocus() ? QPen(SectionLook::textTinted(*this, 0.45), 1.5) : QPen(Qt::NoPen));
        painter.setBrush(glass);
        painter.drawRoundedRect(area, radius, radius);
    }
    if (m_look == Look::Card) {
        // A card on the field colour, like the desktop's boxed lists; texts
        // keep the contrast they have on a field.
        painter.setPen(QPen(SectionLook::textTinted(*this, hasFocus() ? 0.45 : 0.12), hasFocus() ? 1.5 : 1));
        painter.setBrush(palette().color(QPalette::Base));
        painter.drawRoundedRect(area, radius, radius);
        if (!lit)
            return;
    }
    if (!lit)
        return;
    painter.setPen(Qt::NoPen);
    painter.setBrush(SectionLook::textTinted(*this, isDown() ? 0.12 : 0.06));
    painter.drawRoundedRect(area, radius, radius);
}

void TeamRowButton::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    update();
}

void TeamRowButton::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    update();
}
