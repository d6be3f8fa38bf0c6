#pragma once

#include <QList>
#include <QString>
#include <QUuid>

#include <initializer_list>

// The key of a link record: the canonical upper-case texts of its ids, joined by
// "_". Syncs compose the same text from backend rows to find an existing link, so
// this is the one place that writes it.
namespace LinkKey {

QString compose(std::initializer_list<QUuid> ids);
// The ids of a key, in their order; none for text that is no key.
QList<QUuid> parse(const QString& key);

} // namespace LinkKey
