#pragma once

#include "Veyrune/Timers/State/StartHooks.h"

#include <functional>

class Prompter;
class QWidget;

// Asks the local user, in a dialog over the main window, before an
// application or shortcut that came with someone else's shared item runs.
class PrompterApproval final : public StartHookApproval
{
public:
    PrompterApproval(Prompter& prompter, std::function<QWidget*()> window);

    QCoro::Task<bool> confirm(QString itemTitle, QString what) override;

private:
    Prompter& m_prompter;
    std::function<QWidget*()> m_window;
};
