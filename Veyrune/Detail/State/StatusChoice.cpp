#include "StatusChoice.h"

#include "DetailState.h"

#include "Veyrune/Platform/Foundation/Clock.h"

const QList<StatusChoice::Option>& StatusChoice::options()
{
    static const QList<Option> all { { QStringLiteral("todo"), QStringLiteral("Not Started"),
                                         QStringLiteral("gray") },
        { QStringLiteral("in_progress"), QStringLiteral("In Progress"), QStringLiteral("blue") },
        { QStringLiteral("done"), QStringLiteral("Complete"), QStringLiteral("green") } };
    return all;
}

QString StatusChoice::normalized(const std::optional<QString>& status)
{
    if (!status)
        return QStringLiteral("todo");
    // Statuses written by earlier builds as their labels ("In Progress", "Not Started").
    QString token = status->trimmed().toLower().replace(u' ', u'_');
    return token == u"not_started" ? QStringLiteral("todo") : token;
}

std::optional<QString> StatusChoice::selected() const
{
    DetailItem* item = m_state.item();
    if (!item)
        return std::nullopt;
    const QString current = normalized(item->status());
    for (const Option& option : options()) {
        if (option.rawValue == current)
            return option.rawValue;
    }
    return std::nullopt;
}

void StatusChoice::select(const QString& rawValue)
{
    DetailItem* item = m_state.item();
    if (!item || normalized(item->status()) == rawValue)
        return;
    m_state.edit([&rawValue](DetailItem& item) {
        const QDateTime now = Clock::now();
        item.setStatus(rawValue);
        if (rawValue == u"in_progress" && !item.startedAt())
            item.setStartedAt(now);
        if (rawValue == u"done") {
            if (!item.completedAt())
                item.setCompletedAt(now);
            if (!item.startedAt())
                item.setStartedAt(now);
        }
    });
}
