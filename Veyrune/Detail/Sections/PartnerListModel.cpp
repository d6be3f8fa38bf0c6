#include "PartnerListModel.h"

#include "Veyrune/Theme/State/ProfilePictureLoader.h"

PartnerListModel::PartnerListModel(StorageClient& storage, ImageCache& images, QObject* parent)
    : QAbstractListModel(parent)
    , m_storage(storage)
    , m_images(images)
{ }

PartnerListModel::~PartnerListModel() = default;

QString PartnerListModel::nameOf(const PartnerLink& partner)
{
    if (partner.displayName && !partner.displayName->isEmpty())
        return *partner.displayName;
    if (partner.email && !partner.email->isEmpty())
        return *partner.email;
    return QStringLiteral("Unknown");
}

void PartnerListModel::setRows(QList<Row> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    // A picture already downloaded for a path comes from the picture cache.
    m_pictures.clear();
    for (int i = 0; i < m_rows.size(); ++i) {
        auto loader = std::make_unique<ProfilePictureLoader>(m_storage, m_images, PictureSize);
        loader->setPixels(PicturePixels);
        connect(loader.get(), &ProfilePictureLoader::changed, this, [this, i] {
            const QModelIndex changed = index(i);
            Q_EMIT dataChanged(changed, changed, { PictureRole });
        });
        m_pictures.push_back(std::move(loader));
    }
    endResetModel();
    for (int i = 0; i < m_rows.size(); ++i)
        m_pictures[std::size_t(i)]->setProfilePictureUrl(m_rows[i].partner.profilePictureUrl);
}

int PartnerListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant PartnerListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row& row = m_rows[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return nameOf(row.partner);
    case IdRole:
        return row.partner.id;
    case CaptionRole:
        return row.roleTitle + QStringLiteral(", ") + row.partner.status;
    case RoleTitleRole:
        return row.roleTitle;
    case StatusRole:
        return row.partner.status;
    case PictureRole:
        return m_pictures[std::size_t(index.row())]->loadedImage();
    case MayRemoveRole:
        return row.mayRemove;
    case RemoveLabelRole:
        return row.removeLabel;
    default:
        return {};
    }
}
