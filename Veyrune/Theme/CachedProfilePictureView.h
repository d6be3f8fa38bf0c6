#pragma once

#include "State/ProfilePictureLoader.h"

#include <QWidget>

// A person's profile picture as a circle of `size` points, or a placeholder
// figure while there is none. It downloads a copy of the size it shows once
// per path (ProfilePictureLoader) and again only when the path changes.
class CachedProfilePictureView : public QWidget
{
    Q_OBJECT

public:
    CachedProfilePictureView(
        StorageClient& storage, ImageCache& cache, qreal size, QWidget* parent = nullptr);

    void setProfilePictureUrl(const std::optional<QString>& path) { m_loader.setProfilePictureUrl(path); }
    const ProfilePictureLoader& loader() const { return m_loader; }

    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void paintPlaceholder(QPainter& painter, const QRectF& circle) const;

    qreal m_size;
    ProfilePictureLoader m_loader;
};
