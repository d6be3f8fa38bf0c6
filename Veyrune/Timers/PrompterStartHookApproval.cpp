#include "PrompterStartHookApproval.h"

#include "Veyrune/Theme/Prompter.h"

PrompterStartHookApproval::PrompterStartHookApproval(Prompter& prompter, Occasion occasion)
    : m_prompter(prompter)
    , m_occasion(occasion)
{ }

QCoro::Task<bool> PrompterStartHookApproval::confirm(QString itemTitle, LaunchTarget what)
{
    const QString when = m_occasion == Occasion::launch ? QStringLiteral("when you launch it")
                                                        : QStringLiteral("when its timer starts");
    Prompter::Question question;
    question.title = QStringLiteral("Run “%1”?").arg(what.name);
    question.text = QStringLiteral("“%1” was shared with you and starts “%2” %3. Allow “%2” to run on this "
                                   "computer? You are asked once.")
                        .arg(itemTitle, what.name, when);
    // The program is what really runs, whatever the sharer called it.
    if (!what.program.isEmpty())
        question.detail = QStringLiteral("It runs the program %1.").arg(what.program);
    question.iconName = what.iconName;
    question.buttons = { { QStringLiteral("Cancel"), Prompter::ButtonRole::Reject },
        { QStringLiteral("Allow"), Prompter::ButtonRole::Accept } };
    co_return co_await m_prompter.choose(nullptr, question) == 1;
}
