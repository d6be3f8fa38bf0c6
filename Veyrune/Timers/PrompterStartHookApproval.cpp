#include "PrompterStartHookApproval.h"

#include "Veyrune/Theme/Prompter.h"

PrompterStartHookApproval::PrompterStartHookApproval(Prompter& prompter, Occasion occasion)
    : m_prompter(prompter)
    , m_occasion(occasion)
{ }

QCoro::Task<bool> PrompterStartHookApproval::confirm(QString itemTitle, QString what)
{
    co_return co_await m_prompter.confirm(nullptr, QStringLiteral("Run “%1”?").arg(what),
        QStringLiteral("“%1” was shared with you and starts “%2” %3. Allow “%2” to run on this "
                       "computer? You are asked once.")
            .arg(itemTitle, what,
                m_occasion == Occasion::launch ? QStringLiteral("when you launch it")
                                               : QStringLiteral("when its timer starts")),
        QStringLiteral("Allow"));
}
