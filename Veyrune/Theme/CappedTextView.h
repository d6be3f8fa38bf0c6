#pragma once

#include <QPlainTextEdit>

#include <optional>

class TextCap;

// A multi-line editor whose insertions (typing, an input method's text, a
// paste, a drop) a TextCap holds to its limit; without one it is a plain
// editor.
class CappedTextView : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit CappedTextView(QWidget* parent = nullptr);

    // The height that shows the whole text, with the frame and the
    // document's margins: what a box that grows with its text is given.
    int textHeight() const { return heightForLines(textLines()); }
    // The height that shows this many lines.
    int heightForLines(qreal lines) const;

Q_SIGNALS:
    // The text's laid-out height changed.
    void textHeightChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    friend class TextCap;

    qreal textLines() const;
    // The characters that stay when an insertion replaces the selection.
    qsizetype rest() const;
    // Whether `inserted` may go in whole; when it may not, what fits of it.
    std::optional<QString> trimmed(const QString& inserted);

    TextCap* m_cap = nullptr;
};
