#include "FeatureRequestStatus.h"

#include <QStringList>

namespace FeatureRequestStatus {

const QList<Entry>& all()
{
    static const QList<Entry> entries {
        { QStringLiteral("pending"), QStringLiteral("Pending"), QStringLiteral("tray"),
            QStringLiteral("gray") },
        { QStringLiteral("in_review"), QStringLiteral("In Review"), QStringLiteral("eye"),
            QStringLiteral("blue") },
        { QStringLiteral("planned"), QStringLiteral("Planned"), QStringLiteral("calendar.badge.plus"),
            QStringLiteral("cyan") },
        { QStringLiteral("in_progress"), QStringLiteral("In Progress"),
            QStringLiteral("arrow.triangle.2.circlepath"), QStringLiteral("orange") },
        { QStringLiteral("completed"), QStringLiteral("Completed"), QStringLiteral("checkmark.circle.fill"),
            QStringLiteral("green") },
        { QStringLiteral("rejected"), QStringLiteral("Rejected"), QStringLiteral("xmark.circle.fill"),
            QStringLiteral("red") },
    };
    return entries;
}

Entry badge(const QString& word)
{
    for (const Entry& entry : all()) {
        if (entry.word == word)
            return entry;
    }
    QStringList parts = word.split(u' ');
    for (QString& part : parts) {
        if (!part.isEmpty())
            part = part.left(1).toUpper() + part.mid(1).toLower();
    }
    return { word, parts.join(u' '), QString(), QStringLiteral("gray") };
}

} // namespace FeatureRequestStatus
