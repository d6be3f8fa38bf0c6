#pragma once

#include "RecordCoding.h"

// The columns of a user's "timeline_settings" row that a device writes: the
// floating timeline panel's place and look. The table keeps one row per user.
struct TimelineSettingsColumns
{
    QUuid id {};
    QUuid userId {};
    QString position {};
    double height {};
    bool allSpaces {};
    bool floating {};
    bool visible {};
    qint64 screenIndex {};
    bool autoResize {};
    bool transparentBackground {};
    QDateTime updatedAt {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("id", self.id);
        v("user_id", self.userId);
        v("position", self.position);
        v("height", self.height);
        v("all_spaces", self.allSpaces);
        v("floating", self.floating);
        v("visible", self.visible);
        v("screen_index", self.screenIndex);
        v("auto_resize", self.autoResize);
        v("transparent_background", self.transparentBackground);
        v("updated_at", self.updatedAt);
    }

    bool operator==(const TimelineSettingsColumns&) const = default;
};

// The user's row as the pull reads it.
struct RemoteTimelineSettingsDTO : TimelineSettingsColumns
{
    QDateTime createdAt {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        TimelineSettingsColumns::visit(self, v);
        v("created_at", self.createdAt);
    }

    static Result<RemoteTimelineSettingsDTO> fromJson(const QJsonObject& o)
    {
        return RecordCoding::decode<RemoteTimelineSettingsDTO>(o);
    }
    QJsonObject toJson() const { return RecordCoding::encode(*this); }
    bool operator==(const RemoteTimelineSettingsDTO&) const = default;
};

// The row as the push sends it: without a creation time, so the server's stands.
struct TimelineSettingsUpload : TimelineSettingsColumns
{
    QJsonObject toJson() const { return RecordCoding::encode(*this); }
    bool operator==(const TimelineSettingsUpload&) const = default;
};
