#pragma once

#include "MediaProbe.h"

// The program's probe: Qt Multimedia opens the file (its decoding runs on the
// framework's own threads), and the thumbnail is scaled, turned upright and
// encoded on a worker thread. A file the framework cannot open within a few
// seconds gives no facts and no thumbnail.
class QtMediaProbe final : public MediaProbe
{
public:
    QtMediaProbe();

    QCoro::Task<MediaFacts> facts(QString filePath) override;
    QCoro::Task<std::optional<QByteArray>> thumbnail(QString filePath) override;
};
