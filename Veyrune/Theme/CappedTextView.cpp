#include "CappedTextView.h"

#include "TextCap.h"

#include "Veyrune/Platform/Foundation/TextLimits.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QMimeData>

#include <cmath>

namespace {

// What a key press writes into the text: its characters, or a line break.
QString typedBy(const QKeyEvent& event, bool tabChangesFocus)
{
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter)
        return QStringLiteral("\n");
    const QString text = event.text();
    if (text.isEmpty() || event.modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return {};
    if (text.front() == u'\t')
        return tabChangesFocus ? QString() : text;
    return text.front().isPrint() || text.front().isSurrogate() ? text : QString();
}

} // namespace

CappedTextView::CappedTextView(QWidget* parent)
    : QPlainTextEdit(parent)
{
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
        &CappedTextView::textHeightChanged);
}

// A plain text layout measures its document in lines.
qreal CappedTextView::textLines() const
{
    return document()->documentLayout()->documentSize().height();
}

int CappedTextView::heightForLines(qreal lines) const
{
    return int(std::ceil(lines * fontMetrics().lineSpacing())) + 2 * frameWidth()
        + 2 * int(document()->documentMargin());
}

// A block separator is one character, as the line break it stands for.
qsizetype CappedTextView::rest() const
{
    return TextLimits::characters(toPlainText()) - TextLimits::characters(textCursor().selectedText());
}

std::optional<QString> CappedTextView::trimmed(const QString& inserted)
{
    if (!m_cap || inserted.isEmpty())
        return std::nullopt;
    // A UTF-16 unit is at most one character: no more units than room fit.
    if (document()->characterCount() - 1 + inserted.size() <= m_cap->limit())
        return std::nullopt;
    const QString kept = m_cap->fit(rest(), inserted);
    if (kept.size() == inserted.size())
        return std::nullopt;
    return kept;
}

void CappedTextView::keyPressEvent(QKeyEvent* event)
{
    // A key writes one character the user sees: it goes in whole or not at all.
    if (const std::optional<QString> kept = trimmed(typedBy(*event, tabChangesFocus()))) {
        m_cap->refused();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void CappedTextView::inputMethodEvent(QInputMethodEvent* event)
{
    if (const std::optional<QString> kept = trimmed(event->commitString())) {
        if (kept->isEmpty())
            m_cap->refused();
        event->setCommitString(*kept, event->replacementStart(), event->replacementLength());
    }
    QPlainTextEdit::inputMethodEvent(event);
}

void CappedTextView::insertFromMimeData(const QMimeData* source)
{
    if (!source || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    // Read once: the clipboard's owner may be gone by a second read (a
    // program closed after its copy), and its data with it.
    const QString text = source->text();
    const std::optional<QString> kept = trimmed(text);
    if (kept && kept->isEmpty()) {
        m_cap->refused();
        return;
    }
    QMimeData read;
    read.setText(kept.value_or(text));
    QPlainTextEdit::insertFromMimeData(&read);
}
