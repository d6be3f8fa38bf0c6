#pragma once

#include <QLatin1StringView>
#include <QString>
#include <QUuid>

// How the program names a file it writes or opens for a record: a cached
// copy of an attachment, a download's suggested name, an export. The name is
// the record's id and an extension from one of the program's own type
// tables, never a name that another user synced or a person typed: such a
// name is shown as text only. The extension is a Latin-1 view, which a
// literal or a table entry gives and synced text does not turn into by
// itself; one that is not a plain extension is left off.
namespace OwnFileName {

// "<ID>.<extension>", or "<ID>" without an extension; the id upper case.
QString of(const QUuid& id, QLatin1StringView extension = {});

// of() inside `folder`: a path that never leaves it.
QString in(const QString& folder, const QUuid& id, QLatin1StringView extension = {});

// Removes the files of() names for `id` in `folder`, whatever their extension.
void removeAll(const QString& folder, const QUuid& id);

// The cache folder of the attachments' local copies (the videos played from
// a downloaded copy).
QString attachmentCopies();

} // namespace OwnFileName
