#include "UnstyledTextView.h"

#include "Chromeless.h"

#include <QTextBlock>

UnstyledTextView::UnstyledTextView(const QString& placeholder, QWidget* parent)
    : CappedTextView(parent)
{
    Chromeless::apply(*this);
    viewport()->setAutoFillBackground(false);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    document()->setDocumentMargin(0);
    // Tab leaves the editor, as in every other field: a keyboard user is never
    // held inside a text.
    setTabChangesFocus(true);
    // The placeholder also tells screen readers what the editor is for.
    setPlaceholderText(placeholder);
    setAccessibleName(placeholder);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (m_settingText)
            return;
        m_lastSynced = toPlainText();
        Q_EMIT boundTextChanged(m_lastSynced);
    });
}

void UnstyledTextView::setBoundText(const QString& text)
{
    if (text == m_lastSynced)
        return;
    const QTextCursor before = textCursor();
    const int start = before.selectionStart();
    const int end = before.selectionEnd();
    m_settingText = true;
    setPlainText(text);
    m_settingText = false;
    m_lastSynced = text;
    // The selection comes back when its start is still inside the text; its
    // end is cut at the text's end.
    if (start <= text.size()) {
        QTextCursor restored(document());
        restored.setPosition(start);
        restored.setPosition(qMin<int>(end, int(text.size())), QTextCursor::KeepAnchor);
        setTextCursor(restored);
    }
}

void UnstyledTextView::setTextColor(const QColor& color)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Text, color);
    setPalette(palette);
}

void UnstyledTextView::focusInEvent(QFocusEvent* event)
{
    CappedTextView::focusInEvent(event);
    Q_EMIT focusChanged(true);
}

void UnstyledTextView::focusOutEvent(QFocusEvent* event)
{
    CappedTextView::focusOutEvent(event);
    Q_EMIT focusChanged(false);
}

void UnstyledTextView::mousePressEvent(QMouseEvent* event)
{
    CappedTextView::mousePressEvent(event);
    Q_EMIT focusChanged(true);
}
