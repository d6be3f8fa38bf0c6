#include "CreationButton.h"

#include "Veyrune/MainWindow/State/CreationMenu.h"
#include "Veyrune/MainWindow/State/MainWindowState.h"
#include "Veyrune/Theme/PageMetrics.h"
#include "Veyrune/Theme/State/KindSymbols.h"
#include "Veyrune/Theme/State/ThemeColors.h"
#include "Veyrune/Theme/Symbols.h"

#include <QMenu>
#include <QPainter>

namespace {
constexpr int Diameter = PageMetrics::FloatingButtonDiameter;
} // namespace

CreationButton::CreationButton(MainWindowState& state, QWidget* parent)
    : QAbstractButton(parent)
    , m_state(state)
{
    setObjectName(QStringLiteral("creationButton"));
    setAccessibleName(QStringLiteral("Create"));
    setToolTip(QStringLiteral("Create"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QAbstractButton::clicked, this, [this] { m_state.creation().toggleMenu(); });
    connect(&m_state.creation(), &Creation::menuChanged, this, &CreationButton::follow);
    follow();
}

QSize CreationButton::sizeHint() const
{
    return { Diameter, Diameter };
}

void CreationButton::follow()
{
    setVisible(m_state.creation().buttonVisible());
    update();
    if (m_state.creation().isMenuOpen() && isVisible() && !m_menu)
        openMenu();
    else if (!m_state.creation().isMenuOpen() && m_menu)
        m_menu->close();
}

void CreationButton::openMenu()
{
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("creationMenu"));
    menu->setAccessibleName(QStringLiteral("Create"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const CreationMenu::Entry& entry : CreationMenu::entries(m_state.settings())) {
        const ItemKind kind = entry.kind;
        QAction* action = menu->addAction(Symbols::icon(KindSymbols::of(kind), palette()), entry.title, this,
            [this, kind] { m_state.creation().chooseEntry(kind); });
        action->setObjectName(QStringLiteral("create") + entry.title);
    }
    // A click anywhere else closes the menu, and the menu state with it.
    connect(menu, &QMenu::aboutToHide, this, [this] { m_state.creation().closeMenu(); });
    m_menu = menu;
    menu->adjustSize();
    const QPoint above
        = mapToGlobal(QPoint(width() - menu->sizeHint().width(), -menu->sizeHint().height() - 8));
    menu->popup(above);
}

void CreationButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF circle = QRectF(rect()).adjusted(2, 2, -2, -2);
    // A soft shadow under the circle.
    painter.setPen(Qt::NoPen);
    painter.setBrush(ThemeColors::shade(0.2));
    painter.drawEllipse(circle.translated(0, 1.5));
    const QColor blue = ThemeColors::fill(ThemeColors::Role::Accent, palette());
    painter.setBrush(isDown() ? blue.darker(115) : blue);
    painter.drawEllipse(circle);
    if (hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(palette().color(QPalette::Highlight).lighter(150), 2));
        painter.drawEllipse(circle.adjusted(1, 1, -1, -1));
    }
    // "+" while closed; a quarter turn makes it "×"-like while the menu is open.
    painter.setPen(QPen(ThemeColors::onFill(), 3, Qt::SolidLine, Qt::RoundCap));
    painter.translate(circle.center());
    if (m_state.creation().isMenuOpen())
        painter.rotate(45);
    const qreal arm = Diameter * 0.2;
    painter.drawLine(QPointF(-arm, 0), QPointF(arm, 0));
    painter.drawLine(QPointF(0, -arm), QPointF(0, arm));
}
