#include "UnstyledTextField.h"

#include "Chromeless.h"

UnstyledTextField::UnstyledTextField(const QString& placeholder, QWidget* parent)
    : QLineEdit(parent)
{
    Chromeless::apply(*this);
    setFrame(false);
    setPlaceholderText(placeholder);
    setAccessibleName(placeholder);
    connect(this, &QLineEdit::textEdited, this, [this](const QString& typed) {
        m_lastSynced = typed;
        Q_EMIT boundTextChanged(typed);
    });
}

void UnstyledTextField::setBoundText(const QString& text)
{
    if (text == m_lastSynced)
        return;
    m_lastSynced = text;
    setText(text);
}

void UnstyledTextField::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    Q_EMIT focusChanged(true);
}

void UnstyledTextField::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    Q_EMIT focusChanged(false);
}
