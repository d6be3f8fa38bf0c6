#pragma once

#include <QObject>
#include <QString>

#include <optional>

class DetailState;

// The shortcut section: the name of one shortcut of the shortcuts tool that
// runs with the item, and its switch. Typing stores the name as typed (an
// emptied field removes it) and switches the link on; the trash button
// removes the name and switches it off. Test runs the stored name once.
class ShortcutLink : public QObject
{
    Q_OBJECT

public:
    explicit ShortcutLink(DetailState& state, QObject* parent = nullptr);

    std::optional<QString> name() const;
    bool isEnabled() const;

    void setName(const QString& text);
    void setEnabled(bool enabled);
    void remove();
    // Runs the shortcut through the environment's runner; false when it could not start.
    bool test();

Q_SIGNALS:
    void changed();

private:
    DetailState& m_state;
};
