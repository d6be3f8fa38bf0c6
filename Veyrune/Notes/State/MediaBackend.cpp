#include "MediaBackend.h"

#include <QByteArray>
#include <QtGlobal>

namespace MediaBackend {

void prefer()
{
    if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", QByteArrayLiteral("ffmpeg"));
}

} // namespace MediaBackend
