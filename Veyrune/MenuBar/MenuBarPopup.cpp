#include "Veyrune/MenuBar/MenuBarPopup.h"

#include "Veyrune/MenuBar/MenuBarDropdown.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

namespace {
constexpr int gap = 4;
}

MenuBarPopup::MenuBarPopup(MenuBarState& state, Prompter& prompter, bool glass, QWidget* parent)
    : QFrame(parent, Qt::Popup | Qt::FramelessWindowHint)
    , m_dropdown(new MenuBarDropdown(state, prompter, glass, this))
{
    setObjectName(QStringLiteral("menuBarPopup"));
    setAccessibleName(QStringLiteral("Veyrune"));
    setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_dropdown);
    connect(m_dropdown, &MenuBarDropdown::showMainWindowRequested, this, &QWidget::close);
}

QPoint MenuBarPopup::placement(const QSize& size, const QRect& icon, const QRect& area)
{
    const bool below = icon.center().y() < area.center().y();
    QPoint at(icon.center().x() - size.width() / 2,
        below ? icon.bottom() + 1 + gap : icon.top() - gap - size.height());
    at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - size.width())));
    at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height())));
    return at;
}

void MenuBarPopup::popUp(const QRect& icon)
{
    const QRect anchor = icon.isValid() ? icon : QRect(QCursor::pos(), QSize(1, 1));
    const QScreen* screen = QGuiApplication::screenAt(anchor.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    adjustSize();
    if (screen)
        move(placement(sizeHint(), anchor, screen->availableGeometry()));
    show();
    activateWindow();
    // Whether a click or a key opened it, the keys go to its first control, and a screen reader says so.
    m_dropdown->focusFirstControl();
}
