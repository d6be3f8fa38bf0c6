#pragma once

#include "Veyrune/Theme/Prompter.h"
#include "Veyrune/Timers/State/StartHooks.h"

// Asks the local user, through the program's prompter, whether an application
// or shortcut that came with someone else's shared item may run here.
class PrompterStartHookApproval final : public StartHookApproval
{
public:
    // When the item starts what it names, in the question's words.
    enum class Occasion { timerStart, launch };

    explicit PrompterStartHookApproval(Prompter& prompter, Occasion occasion = Occasion::timerStart);

    QCoro::Task<bool> confirm(QString itemTitle, LaunchTarget what) override;

    // "Cancel" and "Allow", naming what runs as installed here.
    static Prompter::Question question(const QString& itemTitle, const LaunchTarget& what, Occasion occasion);

private:
    Prompter& m_prompter;
    Occasion m_occasion;
};
