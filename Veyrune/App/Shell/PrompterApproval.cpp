#include "PrompterApproval.h"

#include "Veyrune/Theme/Prompter.h"

PrompterApproval::PrompterApproval(Prompter& prompter, std::function<QWidget*()> window)
    : m_prompter(prompter)
    , m_window(std::move(window))
{ }

QCoro::Task<bool> PrompterApproval::confirm(QString itemTitle, QString what)
{
    co_return co_await m_prompter.confirm(m_window(), QStringLiteral("Run on This Computer?"),
        QStringLiteral("“%1” came with “%2”, which someone shared with you. Let it run on this computer?")
            .arg(what, itemTitle),
        QStringLiteral("Allow"));
}
