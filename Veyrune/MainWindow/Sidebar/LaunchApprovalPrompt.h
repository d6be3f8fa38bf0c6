#pragma once

#include "Veyrune/Timers/State/StartHooks.h"

class Prompter;

// Asks the local user whether an application or a shortcut that came with
// someone else's shared item may run when they launch the item.
class LaunchApprovalPrompt final : public StartHookApproval
{
public:
    explicit LaunchApprovalPrompt(Prompter& prompter);

    QCoro::Task<bool> confirm(QString itemTitle, QString what) override;

private:
    Prompter& m_prompter;
};
