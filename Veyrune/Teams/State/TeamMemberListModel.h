#pragma once

#include "TeamMember.h"

#include <QAbstractListModel>

#include <memory>
#include <vector>

class ImageCache;
class ProfilePictureLoader;
class StorageClient;

// A team's members as its detail sheet lists them, one row per membership
// in the team's order, with each member's profile picture downloaded once
// (a small copy, through the picture cache).
class TeamMemberListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role {
        IdRole = Qt::UserRole + 1, // the membership's id
        InitialsRole,
        RoleNameRole, // "Viewer", "Participant"
        StatusNameRole, // "Pending", "Accepted", "Declined"
        AcceptedRole, // bool
        PictureRole, // QImage, null until downloaded
    };

    static constexpr qreal PictureSide = 32;
    // The side of the copy of a picture asked from the server, as every team screen asks.
    static constexpr int PicturePixels = 60;

    TeamMemberListModel(
        StorageClient& storage, ImageCache& images, QList<TeamMember> members, QObject* parent = nullptr);
    ~TeamMemberListModel() override;

    const TeamMember& member(int row) const { return m_members[row]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    // Display: the shown name (the display name, or the address).
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<TeamMember> m_members;
    std::vector<std::unique_ptr<ProfilePictureLoader>> m_pictures;
};
