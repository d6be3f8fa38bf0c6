#include "OwnerDeletion.h"

#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UuidText.h"

namespace OwnerDeletion {

BackendError refusal(const QString& what)
{
    BackendError error;
    error.kind = BackendError::Kind::Http;
    error.code = QStringLiteral("42501");
    error.message = QStringLiteral("Only its owner deletes this %1 for everyone").arg(what);
    return error;
}

BackendError refused(const QString& what, const QUuid& id)
{
    const BackendError error = refusal(what);
    Log::line(u"[Sync][ERROR]", {},
        QStringLiteral("Soft-delete %1 %2: %3").arg(what, uuidText(id), error.description()));
    return error;
}

} // namespace OwnerDeletion
