#include "PrompterStartHookApproval.h"

PrompterStartHookApproval::PrompterStartHookApproval(Prompter& prompter, Occasion occasion)
    : m_prompter(prompter)
    , m_occasion(occasion)
{ }

QCoro::Task<bool> PrompterStartHookApproval::confirm(QString itemTitle, LaunchTarget what)
{
    co_return co_await m_prompter.choose(nullptr, question(itemTitle, what, m_occasion)) == 1;
}

Prompter::Question PrompterStartHookApproval::question(
    const QString& itemTitle, const LaunchTarget& what, Occasion occasion)
{
    const QString when = occasion == Occasion::launch ? QStringLiteral("when you launch it")
                                                      : QStringLiteral("when its timer starts");
    Prompter::Question asked;
    asked.title = QStringLiteral("Run “%1”?").arg(what.name);
    asked.text = QStringLiteral("“%1” was shared with you and starts “%2” %3. Allow “%2” to run on this "
                                "computer? You are asked once.")
                     .arg(itemTitle, what.name, when);
    // The program is what really runs, whatever the sharer called it.
    if (!what.program.isEmpty())
        asked.detail = QStringLiteral("It runs the program %1.").arg(what.program);
    asked.iconName = what.iconName;
    asked.buttons = { { QStringLiteral("Cancel"), Prompter::ButtonRole::Reject },
        { QStringLiteral("Allow"), Prompter::ButtonRole::Accept } };
    return asked;
}
