#pragma once

#include <QString>

// The title of the new item: the sentence without its command words at the
// front ("remind me to") and its scheduling details at the end ("tomorrow at
// 5pm"), with a leading gerund turned into its base form.
namespace TitleCleaner {

// Takes the trimmed sentence as typed; may return an empty title.
QString cleanTitle(const QString& trimmed);

// "Writing my thesis" gives "write my thesis": only the first word changes, and
// it comes back lower-cased.
QString baseFormOfLeadingGerund(const QString& text);

} // namespace TitleCleaner
