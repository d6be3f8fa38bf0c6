#pragma once

#include "Debouncer.h"

#include <QObject>
#include <QString>

class DetailState;

// The description editor's text and when it reaches the item: a second after
// the typing stops, or at once when the editor loses focus; leaving it
// without typing writes nothing. An emptied text
// removes the description; any other is stored as typed. While the editor
// has focus, a description changed elsewhere (a pull) does not replace what
// the user is typing; otherwise the editor shows the stored text. Loading
// the stored text writes nothing.
class DescriptionDraft : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds WriteDelay { 1000 };

    explicit DescriptionDraft(DetailState& state, QObject* parent = nullptr);

    QString text() const { return m_text; }
    bool isFocused() const { return m_focused; }
    Debouncer& pendingWrite() { return m_write; }

    // The editor shows the stored description (the screen came into view).
    void load();
    // The user typed.
    void edit(const QString& text);
    void setFocused(bool focused);

Q_SIGNALS:
    // The text to show changed from outside the editor.
    void textChanged(const QString& text);
    void focusChanged(bool focused);

private:
    void commit();

    DetailState& m_state;
    QString m_text;
    bool m_focused = false;
    // Typed since the last write.
    bool m_typed = false;
    Debouncer m_write;
};
