#include "TeamMemberListModel.h"

#include "Veyrune/Theme/State/ProfilePictureLoader.h"

TeamMemberListModel::TeamMemberListModel(
    StorageClient& storage, ImageCache& images, QList<TeamMember> members, QObject* parent)
    : QAbstractListModel(parent)
    , m_members(std::move(members))
{
    for (int row = 0; row < m_members.size(); ++row) {
        auto loader = std::make_unique<ProfilePictureLoader>(storage, images, PictureSide);
        loader->setPixels(PicturePixels);
        connect(loader.get(), &ProfilePictureLoader::changed, this, [this, row] {
            const QModelIndex changed = index(row);
            Q_EMIT dataChanged(changed, changed, { PictureRole });
        });
        m_pictures.push_back(std::move(loader));
    }
    for (int row = 0; row < m_members.size(); ++row)
        m_pictures[std::size_t(row)]->setProfilePictureUrl(m_members[row].profilePictureUrl);
}

TeamMemberListModel::~TeamMemberListModel() = default;

int TeamMemberListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_members.size());
}

QVariant TeamMemberListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const TeamMember& shown = m_members[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return shown.shownName();
    case IdRole:
        return shown.id;
    case InitialsRole:
        return shown.initials();
    case RoleNameRole:
        return TeamMember::roleName(shown.role);
    case StatusNameRole:
        return TeamMember::statusName(shown.status);
    case AcceptedRole:
        return shown.status == TeamMemberStatus::accepted;
    case PictureRole:
        return m_pictures[std::size_t(index.row())]->loadedImage();
    default:
        return {};
    }
}

QHash<int, QByteArray> TeamMemberListModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert({ { IdRole, "membershipId" }, { InitialsRole, "initials" }, { RoleNameRole, "roleName" },
        { StatusNameRole, "statusName" }, { AcceptedRole, "accepted" }, { PictureRole, "picture" } });
    return names;
}
