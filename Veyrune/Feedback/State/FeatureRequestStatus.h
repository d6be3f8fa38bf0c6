#pragma once

#include <QList>
#include <QString>

// The six words a feature request's status takes, with what the badge and
// the picker show for each; one table for the badge, the picker and the calls.
namespace FeatureRequestStatus {

struct Entry
{
    QString word; // as stored and sent: "in_review"
    QString label; // "In Review"
    QString symbol; // the picker's icon
    QString colorName; // a named colour (ColorNames)
};

const QList<Entry>& all();

// What the badge shows for a stored word: the table's entry for an exact
// match, otherwise the word capitalised ("archived" reads "Archived") in gray.
Entry badge(const QString& word);

} // namespace FeatureRequestStatus
