#include "FileFacts.h"

#include "Veyrune/Models/LocalNoteAttachment.h"

#include <QLocale>

namespace FileFacts {

QStringList of(const LocalNoteAttachment& attachment)
{
    QStringList facts { QLocale().formattedDataSize(attachment.fileSize()) };
    if (attachment.videoHeight().value_or(0) > 0)
        facts.append(*attachment.resolutionLabel());
    if (const std::optional<QString> duration = attachment.formattedDuration())
        facts.append(*duration);
    return facts;
}

} // namespace FileFacts
