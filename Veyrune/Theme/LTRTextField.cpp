#include "LTRTextField.h"

#include <QEvent>

LTRTextField::LTRTextField(const QString& placeholder, ContentType contentType, QWidget* parent)
    : UnstyledTextField(placeholder, parent)
    , m_contentType(contentType)
{
    keepLeftToRight();
}

void LTRTextField::changeEvent(QEvent* event)
{
    UnstyledTextField::changeEvent(event);
    // The application turning right-to-left reaches every widget as this event.
    if (event->type() == QEvent::LayoutDirectionChange && layoutDirection() != Qt::LeftToRight)
        keepLeftToRight();
}

void LTRTextField::keepLeftToRight()
{
    setLayoutDirection(Qt::LeftToRight);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}
