#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <optional>

class DetailState;
class LaunchApprovals;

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
    // Runs the shortcut through the environment's runner (someone else's
    // item's only once the local user has allowed it); false when it did
    // not start.
    QCoro::Task<bool> test(LaunchApprovals& approvals);

Q_SIGNALS:
    void changed();

private:
    DetailState& m_state;
};
