#include "RecordCoding.h"

#include "Veyrune/Platform/Foundation/Log.h"

namespace RecordCoding {

void logSkippedRow(QStringView source, qsizetype index, const QString& reason)
{
    Log::line(u"[Sync][ERROR]", {},
        QStringLiteral("Skipped row %1 of %2 that could not be decoded: %3")
            .arg(index)
            .arg(source)
            .arg(reason));
}

} // namespace RecordCoding
