#pragma once

#include "Veyrune/Backend/PartnerLink.h"

#include <QAbstractListModel>

#include <memory>
#include <vector>

class ImageCache;
class ProfilePictureLoader;
class StorageClient;

// The people an item is shared with, as the accountability card lists them:
// each with the words the card shows and the profile picture downloaded for
// them (the row changes when it arrives).
class PartnerListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        CaptionRole, // role and status, as the row is read out
        RoleTitleRole,
        StatusRole,
        PictureRole, // QImage, null until downloaded
        MayRemoveRole,
        RemoveLabelRole,
    };

    struct Row
    {
        PartnerLink partner;
        QString roleTitle;
        QString removeLabel;
        bool mayRemove = false;
    };

    static constexpr qreal PictureSize = 30;
    // The side of the copy of a person's picture asked for, the same for a
    // partner's row and a person found: sharp at up to three pixels a point.
    static constexpr int PicturePixels = 100;

    PartnerListModel(StorageClient& storage, ImageCache& images, QObject* parent = nullptr);
    ~PartnerListModel() override;

    void setRows(QList<Row> rows);
    const Row& row(int index) const { return m_rows.at(index); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    static QString nameOf(const PartnerLink& partner);

private:
    StorageClient& m_storage;
    ImageCache& m_images;
    QList<Row> m_rows;
    std::vector<std::unique_ptr<ProfilePictureLoader>> m_pictures;
};
