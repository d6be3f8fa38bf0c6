#include "MenuChip.h"

#include "AnchoredMenu.h"
#include "SpringTurn.h"
#include "Symbols.h"
#include "TextStyle.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "VeyruneStyle.h"

#include <QMenu>
#include <QPainter>

#include <cmath>
#include <utility>

namespace {

constexpr int ChevronSide = 8;
constexpr int ChevronGap = 6;

} // namespace

MenuChip::MenuChip(const QString& objectName, QWidget* parent)
    : QToolButton(parent)
{
    setObjectName(objectName);
    setMenu(new QMenu(this));
    // A press opens the menu where the program's menus open, not where the tool button would put it.
    setPopupMode(QToolButton::DelayedPopup);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QToolButton::clicked, this, [this] {
        QMenu* shown = menu();
        if (!shown)
            return;
        setOpen(true);
        connect(
            shown, &QMenu::aboutToHide, this, [this] { setOpen(false); }, Qt::SingleShotConnection);
        AnchoredMenu::popUp(*shown, *this);
    });
}

void MenuChip::setText(const QString& text)
{
    QToolButton::setText(text);
    setAccessibleDescription(accessibleName().isEmpty() ? QString() : text);
}

void MenuChip::setOpen(bool open)
{
    if (m_open == open)
        return;
    m_open = open;
    if (m_turn)
        m_turn->turnTo(open ? 180 : 0);
    update();
}

qreal MenuChip::chevronTurn() const
{
    if (m_turn)
        return m_turn->degrees();
    return m_open ? 180 : 0;
}

int MenuChip::symbolWidth() const
{
    if (icon().isNull())
        return 0;
    return iconSize().width() + (text().isEmpty() ? 0 : ChevronGap);
}

QSize MenuChip::sizeHint() const
{
    // The whole-pixel width rounds down as often as up, and the last letter was clipped by the fraction.
    const int words = int(std::ceil(QFontMetricsF(font()).horizontalAdvance(text())));
    const int wordsGap = text().isEmpty() && icon().isNull() ? 0 : ChevronGap;
    return { symbolWidth() + words + wordsGap + ChevronSide + 2 * m_look.paddingH,
        std::max(fontMetrics().height(), icon().isNull() ? 0 : iconSize().height()) + 2 * m_look.paddingV };
}

void MenuChip::setLook(const Look& look)
{
    m_look = look;
    if (look.springChevron && !m_turn) {
        m_turn = SpringTurn::chevron(this);
        m_turn->turnTo(m_open ? 180 : 0);
        connect(m_turn, &SpringTurn::turned, this, qOverload<>(&QWidget::update));
    } else if (!look.springChevron && m_turn) {
        delete std::exchange(m_turn, nullptr);
    }
    updateGeometry();
    update();
}

bool MenuChip::event(QEvent* event)
{
    if (m_keyboardFocus.follow(*event))
        update();
    return QToolButton::event(event);
}

void MenuChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool hovered = underMouse() && isEnabled();
    const QColor fill = m_look.restWash ? ChipPaint::restFill(palette(), hovered, isDown(), *m_look.restWash)
                                        : ChipPaint::restFill(palette(), hovered, isDown());
    ChipPaint::pill(
        painter, area, fill, VeyruneStyle::edge(palette(), QPalette::Window), showsFocusRing(), palette());
    const QColor ink = isEnabled() ? ReadableColor::against(palette().color(QPalette::WindowText), fill)
                                   : palette().color(QPalette::Disabled, QPalette::WindowText);
    if (!icon().isNull()) {
        // A symbol before the words takes the words' ink.
        const QRectF symbol(area.left() + m_look.paddingH, area.center().y() - iconSize().height() / 2.0,
            iconSize().width(), iconSize().height());
        painter.drawPixmap(symbol.toAlignedRect(),
            icon().pixmap(iconSize(), devicePixelRatioF(), isEnabled() ? QIcon::Normal : QIcon::Disabled));
    }
    const QRectF words
        = area.adjusted(m_look.paddingH + symbolWidth(), 0, -(m_look.paddingH + ChevronGap + ChevronSide), 0);
    painter.setPen(ink);
    painter.drawText(words, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
    const QRectF chevron(
        words.right() + ChevronGap, area.center().y() - ChevronSide / 2.0, ChevronSide, ChevronSide);
    if (const qreal turn = chevronTurn(); turn != 0) {
        // Half a turn about its middle: it points back to what it opened.
        painter.translate(chevron.center());
        painter.rotate(turn);
        painter.translate(-chevron.center());
    }
    // The secondary shade is kept at the 3:1 a symbol needs on the pill.
    const QColor chevronInk = m_look.secondaryChevron && isEnabled()
        ? ReadableColor::against(TextStyle::color(TextStyle::Color::Secondary, palette()), fill, 3.0)
        : ink;
    Symbols::paint(painter, chevron, QStringLiteral("chevron.down"), chevronInk);
}
