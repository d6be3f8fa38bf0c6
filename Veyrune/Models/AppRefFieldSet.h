#pragma once

#include "FieldEntry.h"

#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Persistence/PersistentModel.h"

// An application linked to an item, with the window layout and screen to open it
// on. Goal and task references store one list; event and appointment references
// add the user who linked the application after the parent's id.
namespace AppRefFieldSet {

// The 14 entries of a goal or task reference; `parentId` is "goalId" or "taskId".
PropertyList appRefEntries(const QString& parentId);
// The 15 entries of an event or appointment reference.
PropertyList userAppRefEntries(const QString& parentId);

} // namespace AppRefFieldSet

struct AppRefPositions
{
    enum Property {
        LocalId,
        ParentId,
        AppName,
        AppPath,
        BundleIdentifier,
        WindowLayout,
        TargetMonitorIndex,
        CustomX,
        CustomY,
        CustomWidth,
        CustomHeight,
        CreatedAt,
        UpdatedAt,
        Pending
    };
};

struct UserAppRefPositions
{
    enum Property {
        LocalId,
        ParentId,
        UserId,
        AppName,
        AppPath,
        BundleIdentifier,
        WindowLayout,
        TargetMonitorIndex,
        CustomX,
        CustomY,
        CustomWidth,
        CustomHeight,
        CreatedAt,
        UpdatedAt,
        Pending
    };
};

template <typename Derived, typename P>
class AppRefFields : public Model<Derived>, public P
{
public:
    using Model<Derived>::Model;

    QUuid localId() const { return this->template get<QUuid>(P::LocalId); }
    void setLocalId(const QUuid& v) { this->set(P::LocalId, v); }
    QUuid userId() const { return this->template get<QUuid>(P::UserId); }
    void setUserId(const QUuid& v) { this->set(P::UserId, v); }
    QString appName() const { return this->template get<QString>(P::AppName); }
    void setAppName(const QString& v) { this->set(P::AppName, v); }
    QString appPath() const { return this->template get<QString>(P::AppPath); }
    void setAppPath(const QString& v) { this->set(P::AppPath, v); }
    std::optional<QString> bundleIdentifier() const
    {
        return this->template get<std::optional<QString>>(P::BundleIdentifier);
    }
    void setBundleIdentifier(const std::optional<QString>& v) { this->set(P::BundleIdentifier, v); }
    std::optional<QString> windowLayout() const
    {
        return this->template get<std::optional<QString>>(P::WindowLayout);
    }
    void setWindowLayout(const std::optional<QString>& v) { this->set(P::WindowLayout, v); }
    std::optional<qint64> targetMonitorIndex() const
    {
        return this->template get<std::optional<qint64>>(P::TargetMonitorIndex);
    }
    void setTargetMonitorIndex(const std::optional<qint64>& v) { this->set(P::TargetMonitorIndex, v); }
    std::optional<double> customX() const { return this->template get<std::optional<double>>(P::CustomX); }
    void setCustomX(const std::optional<double>& v) { this->set(P::CustomX, v); }
    std::optional<double> customY() const { return this->template get<std::optional<double>>(P::CustomY); }
    void setCustomY(const std::optional<double>& v) { this->set(P::CustomY, v); }
    std::optional<double> customWidth() const
    {
        return this->template get<std::optional<double>>(P::CustomWidth);
    }
    void setCustomWidth(const std::optional<double>& v) { this->set(P::CustomWidth, v); }
    std::optional<double> customHeight() const
    {
        return this->template get<std::optional<double>>(P::CustomHeight);
    }
    void setCustomHeight(const std::optional<double>& v) { this->set(P::CustomHeight, v); }
    QDateTime createdAt() const { return this->template get<QDateTime>(P::CreatedAt); }
    void setCreatedAt(const QDateTime& v) { this->set(P::CreatedAt, v); }
    QDateTime updatedAt() const { return this->template get<QDateTime>(P::UpdatedAt); }
    void setUpdatedAt(const QDateTime& v) { this->set(P::UpdatedAt, v); }
    bool pending() const { return this->template get<bool>(P::Pending); }
    void setPending(bool v) { this->set(P::Pending, v); }

protected:
    AppRefFields() = default;

    void initialise(const QUuid& localId, const QUuid& parentId, const QString& appName,
        const QString& appPath, const std::optional<QString>& bundleIdentifier)
    {
        setLocalId(localId);
        this->set(P::ParentId, parentId);
        setAppName(appName);
        setAppPath(appPath);
        setBundleIdentifier(bundleIdentifier);
        setCreatedAt(Clock::now());
        setUpdatedAt(Clock::now());
    }
};
