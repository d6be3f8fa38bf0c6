#include "ViewHeader.h"

#include "Veyrune/Theme/TextStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

ViewHeader::ViewHeader(const QString& title, const QString& closeText, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 8);
    if (!closeText.isEmpty()) {
        m_close = new QPushButton(closeText, this);
        m_close->setObjectName(QStringLiteral("closeButton"));
        m_close->setShortcut(QKeySequence::Cancel);
        connect(m_close, &QPushButton::clicked, this, &ViewHeader::closeRequested);
        layout->addWidget(m_close);
    }
    auto* heading = new QLabel(title, this);
    heading->setObjectName(QStringLiteral("viewTitle"));
    TextStyle::setSize(*heading, TextStyle::Size::Headline, QFont::DemiBold);
    layout->addWidget(heading, 1);
}
