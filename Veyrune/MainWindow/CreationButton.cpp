#include "CreationButton.h"

#include "CreationMenuEntry.h"

#include "Veyrune/MainWindow/State/CreationMenu.h"
#include "Veyrune/MainWindow/State/MainWindowState.h"
#include "Veyrune/Theme/PageMetrics.h"
#include "Veyrune/Theme/SpringCurve.h"
#include "Veyrune/Theme/SpringTurn.h"
#include "Veyrune/Theme/State/ColorNames.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/State/ThemeColors.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QFontInfo>
#include <QGraphicsDropShadowEffect>
#include <QPainter>

namespace {

constexpr int Diameter = PageMetrics::FloatingButtonDiameter;
constexpr qreal OpenTurn = 90;
constexpr int SpringMilliseconds = 600;

} // namespace

CreationButton::CreationButton(MainWindowState& state, QWidget* parent)
    : QAbstractButton(parent)
    , m_state(state)
    // A spring of response 0.3 s and damping fraction 0.7.
    , m_turn(new SpringTurn(SpringCurve::curve<300, 70, SpringMilliseconds>(), SpringMilliseconds, this))
{
    setObjectName(QStringLiteral("creationButton"));
    setAccessibleName(QStringLiteral("Create"));
    setToolTip(QStringLiteral("Create"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(ThemeColors::shade(0.33));
    shadow->setBlurRadius(4);
    shadow->setOffset(0, 0);
    setGraphicsEffect(shadow);
    connect(m_turn, &SpringTurn::turned, this, qOverload<>(&QWidget::update));
    connect(this, &QAbstractButton::clicked, this, [this] { m_state.creation().toggleMenu(); });
    connect(&m_state.creation(), &Creation::menuChanged, this, &CreationButton::follow);
    follow();
}

qreal CreationButton::turn() const
{
    return m_turn->degrees();
}

QSize CreationButton::sizeHint() const
{
    return { Diameter, Diameter };
}

void CreationButton::follow()
{
    setVisible(m_state.creation().buttonVisible());
    m_turn->turnTo(m_state.creation().isMenuOpen() ? OpenTurn : 0);
    update();
    if (m_state.creation().isMenuOpen() && isVisible() && !m_menu)
        openMenu();
    else if (m_menu && (!m_state.creation().isMenuOpen() || !isVisible()))
        closeMenu();
}

// Hidden with the button (a notes view took the column), the menu leaves the
// state open: the dismiss layer's first click closes it, and the menu shows
// again if the button comes back first.
void CreationButton::closeMenu()
{
    m_menu->disconnect(this);
    m_menu->close();
    m_menu = nullptr;
}

void CreationButton::openMenu()
{
    auto* menu = new CreationMenuPanel(CreationMenu::entries(m_state.settings()), parentWidget());
    connect(menu, &CreationMenuPanel::chosen, this,
        [this](ItemKind kind) { m_state.creation().chooseEntry(kind); });
    // Escape closes the menu, and the menu state with it.
    connect(menu, &CreationMenuPanel::closed, this, [this] { m_state.creation().closeMenu(); });
    m_menu = menu;
    menu->adjustSize();
    placeMenu();
    menu->show();
    menu->raise();
    raise();
    if (!menu->entries().isEmpty())
        menu->entries().first()->setFocus(Qt::PopupFocusReason);
}

// Its bottom on the button's top, its trailing edge on the button's.
void CreationButton::placeMenu()
{
    if (m_menu)
        m_menu->move(mapToParent(QPoint(width() - m_menu->width(), -m_menu->height())));
}

void CreationButton::moveEvent(QMoveEvent* event)
{
    QAbstractButton::moveEvent(event);
    placeMenu();
}

void CreationButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF circle = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(Qt::NoPen);
    // Blue whatever the desktop's accent, deepened until the white symbol stands out on it.
    const QColor blue = ReadableColor::against(
        ColorNames::colorFromName(QStringLiteral("blue")), ThemeColors::onFill(), 3.0);
    painter.setBrush(isDown() ? blue.darker(115) : blue);
    painter.drawEllipse(circle);
    if (hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(palette().color(QPalette::Highlight).lighter(150), 2));
        painter.drawEllipse(circle.adjusted(2, 2, -2, -2));
    }
    // The symbol at the title's size, turned about the circle's centre.
    const int side = QFontInfo(TextStyle::font(TextStyle::Size::Title, QFont::DemiBold, font())).pixelSize();
    painter.translate(circle.center());
    painter.rotate(m_turn->degrees());
    const QString symbol = m_state.creation().isMenuOpen() ? QStringLiteral("xmark") : QStringLiteral("plus");
    Symbols::paint(painter, QRectF(-side / 2.0, -side / 2.0, side, side), symbol, ThemeColors::onFill());
}
