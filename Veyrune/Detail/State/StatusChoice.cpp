#include "StatusChoice.h"

#include "DetailKindRules.h"
#include "DetailState.h"

#include "Veyrune/Platform/Foundation/Clock.h"

const StatusChoice::Tokens& StatusChoice::itemTokens()
{
    static const Tokens tokens {
        { { QStringLiteral("todo"), QStringLiteral("Not Started"), QStringLiteral("gray") },
            { QStringLiteral("in_progress"), QStringLiteral("In Progress"), QStringLiteral("blue") },
            { QStringLiteral("done"), QStringLiteral("Complete"), QStringLiteral("green") } },
        true
    };
    return tokens;
}

const StatusChoice::Tokens& StatusChoice::odysseyTokens()
{
    static const Tokens tokens {
        { { QStringLiteral("not_started"), QStringLiteral("Not Started"), QStringLiteral("gray") },
            { QStringLiteral("in_progress"), QStringLiteral("In Progress"), QStringLiteral("blue") },
            { QStringLiteral("completed"), QStringLiteral("Complete"), QStringLiteral("green") } },
        false
    };
    return tokens;
}

const StatusChoice::Tokens& StatusChoice::tokensOf(ItemKind kind)
{
    const bool spelledOut = visitDetailRules(kind, [](auto rules) { return rules.spelledOutStatuses; });
    return spelledOut ? odysseyTokens() : itemTokens();
}

QString StatusChoice::normalized(const std::optional<QString>& status)
{
    if (!status)
        return QStringLiteral("todo");
    // Statuses written by earlier builds as their labels ("In Progress", "Not Started").
    QString token = status->trimmed().toLower().replace(u' ', u'_');
    return token == u"not_started" ? QStringLiteral("todo") : token;
}

QString StatusChoice::current(const std::optional<QString>& status) const
{
    const QString token = normalized(status);
    return token == u"todo" ? m_tokens.options.first().rawValue : token;
}

std::optional<QString> StatusChoice::selected() const
{
    DetailItem* item = m_state.item();
    if (!item)
        return std::nullopt;
    const QString current = this->current(item->status());
    for (const Option& option : m_tokens.options) {
        if (option.rawValue == current)
            return option.rawValue;
    }
    return std::nullopt;
}

void StatusChoice::select(const QString& rawValue)
{
    DetailItem* item = m_state.item();
    if (!item || current(item->status()) == rawValue)
        return;
    const QString& inProgress = m_tokens.options.at(1).rawValue;
    const QString& done = m_tokens.options.at(2).rawValue;
    m_state.edit([&](DetailItem& item) {
        const QDateTime now = Clock::now();
        item.setStatus(rawValue);
        if (rawValue == inProgress && !item.startedAt())
            item.setStartedAt(now);
        if (rawValue == done) {
            if (!item.completedAt())
                item.setCompletedAt(now);
            if (m_tokens.doneStampsStart && !item.startedAt())
                item.setStartedAt(now);
        }
    });
}
