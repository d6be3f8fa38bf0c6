#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

// What a media file says about itself, as read: a duration the file does not
// give is absent, and a stream may report values that are no numbers at all.
struct MediaFacts
{
    bool hasVideoTrack = false;
    std::optional<double> durationSeconds;
    double width = 0;
    double height = 0;
};

// Reads a video's facts and takes its thumbnail, never on the main thread's
// time: the program's probe decodes through Qt Multimedia, tests hand in a
// fake. Neither call fails; what cannot be read is simply not there.
class MediaProbe
{
public:
    virtual ~MediaProbe() = default;

    virtual QCoro::Task<MediaFacts> facts(QString filePath) = 0;
    // The frame at one second, upright, within 400×400, as JPEG of quality 80.
    virtual QCoro::Task<std::optional<QByteArray>> thumbnail(QString filePath) = 0;
};
