#include "CreationDismissLayer.h"

#include "Veyrune/MainWindow/State/Creation.h"

#include <QMouseEvent>

CreationDismissLayer::CreationDismissLayer(Creation& creation, QWidget* parent)
    : QWidget(parent)
    , m_creation(creation)
{
    setObjectName(QStringLiteral("creationDismissLayer"));
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    connect(&m_creation, &Creation::menuChanged, this, &CreationDismissLayer::follow);
    follow();
}

void CreationDismissLayer::follow()
{
    setVisible(m_creation.isMenuOpen());
}

void CreationDismissLayer::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    m_creation.closeMenu();
}
