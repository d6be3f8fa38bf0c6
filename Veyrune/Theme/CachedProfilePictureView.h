#pragma once

#include "Veyrune/Theme/State/ProfilePictureLoader.h"

#include <QColor>
#include <QWidget>

class QPainter;

// A person's profile picture as a circle of `size` points, or a placeholder
// while there is none: a figure, a symbol, or the person's initials on a tinted circle. It downloads a copy
// of the size it shows once per path (ProfilePictureLoader) and again only when the path changes.
class CachedProfilePictureView : public QWidget
{
    Q_OBJECT

public:
    CachedProfilePictureView(
        StorageClient& storage, ImageCache& cache, qreal size, QWidget* parent = nullptr);

    void setProfilePictureUrl(const std::optional<QString>& path) { m_loader.setProfilePictureUrl(path); }
    const ProfilePictureLoader& loader() const { return m_loader; }
    // The side of the downloaded copy, in pixels (see ProfilePictureLoader).
    void setPixels(int pixels) { m_loader.setPixels(pixels); }
    // The placeholder becomes the initials in `color` and `font` on a circle
    // of the same colour, faint.
    void setInitials(const QString& initials, const QColor& color, const QFont& font);
    // The placeholder becomes the program's symbol `name` in the text colour
    // (a person found by a search stands as "person.fill").
    void setPlaceholderSymbol(const QString& name);

    // A loaded picture `side` across, centred where the placeholder fills the whole
    // size: a row's slot keeps the letters' circle roomy and the picture inside it.
    void setPictureSide(qreal side);

    QSize sizeHint() const override;
    // A picture filling `circle`, its shorter side across it, clipped round.
    static void paintRound(QPainter& painter, const QRectF& circle, const QImage& image);
    // The placeholder with initials: the letters in `color` and `font` on a
    // faint circle of it, their shade deepened to read on `ground` under it.
    static void paintInitials(QPainter& painter, const QRectF& circle, const QString& initials,
        const QColor& color, const QFont& font, const QColor& ground);
    // The placeholder without initials: a head and shoulders cut out of a filled circle in `ink`.
    static void paintFigure(QPainter& painter, const QRectF& circle, const QColor& ink);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void paintPlaceholder(QPainter& painter, const QRectF& circle) const;

    qreal m_size;
    std::optional<qreal> m_pictureSide;
    ProfilePictureLoader m_loader;
    QString m_initials;
    QColor m_initialsColor;
    QString m_placeholderSymbol;
};
