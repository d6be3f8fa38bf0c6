#include "LaunchApprovalPrompt.h"

#include "Veyrune/Theme/Prompter.h"

LaunchApprovalPrompt::LaunchApprovalPrompt(Prompter& prompter)
    : m_prompter(prompter)
{ }

QCoro::Task<bool> LaunchApprovalPrompt::confirm(QString itemTitle, QString what)
{
    co_return co_await m_prompter.confirm(nullptr, QStringLiteral("Run “%1”?").arg(what),
        QStringLiteral(
            "“%1” was shared with you and starts “%2” when you launch it. Allow “%2” to run on this "
            "computer? You are asked once.")
            .arg(itemTitle, what),
        QStringLiteral("Allow"));
}
