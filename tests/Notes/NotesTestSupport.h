#pragma once

#include "Notes/State/NoteThreadFixture.h"

#include "Veyrune/Notes/NotesServices.h"
#include "Veyrune/Notes/State/AttachmentImages.h"
#include "Veyrune/Notes/VideoWindows.h"
#include "Veyrune/Platform/Backend/BackendClient.h"

#include <QBuffer>
#include <QCoro/QCoroFuture>
#include <QHash>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPromise>

#include <memory>

// Attachment pictures a test serves itself; any other path goes to the
// storage client (the local backend when the environment has one).
class ServedAttachmentImages final : public AttachmentImages
{
public:
    using AttachmentImages::AttachmentImages;

    void serve(const QString& path, const QImage& picture)
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        m_served.insert(path, bytes);
    }

    // A landscape of two colours, to stand in for a photo.
    static QImage photo(QColor sky, QColor ground, QSize size = QSize(400, 300))
    {
        QImage image(size, QImage::Format_RGB32);
        QPainter painter(&image);
        QLinearGradient gradient(0, 0, 0, size.height());
        gradient.setColorAt(0, sky);
        gradient.setColorAt(0.62, sky.lighter(130));
        gradient.setColorAt(0.63, ground);
        gradient.setColorAt(1, ground.darker(140));
        painter.fillRect(image.rect(), gradient);
        painter.setBrush(QColor(255, 236, 160));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(
            QPointF(size.width() * 0.75, size.height() * 0.28), size.height() * 0.1, size.height() * 0.1);
        return image;
    }

    // The paths whose pictures were fetched, in the order they were asked for.
    const QStringList& asked() const { return m_asked; }

    // The picture at `path` is on its way until release(path).
    void hold(const QString& path)
    {
        auto held = std::make_shared<QPromise<void>>();
        held->start();
        m_held.insert(path, held);
    }
    void release(const QString& path)
    {
        if (const std::shared_ptr<QPromise<void>> held = m_held.take(path))
            held->finish();
    }

protected:
    QCoro::Task<std::optional<QByteArray>> fetch(QString path, Size size) override
    {
        m_asked.append(path);
        if (const std::shared_ptr<QPromise<void>> held = m_held.value(path))
            co_await held->future();
        if (m_served.contains(path))
            co_return m_served.value(path);
        co_return co_await AttachmentImages::fetch(path, size);
    }

private:
    QHash<QString, QByteArray> m_served;
    QStringList m_asked;
    QHash<QString, std::shared_ptr<QPromise<void>>> m_held;
};

// The services a notes or files view is given, over the test's environment.
class NotesRig
{
public:
    explicit NotesRig(UiEnvironment& ui, MediaProbe& probe)
        : images(ui.backend().storage())
        , videos(ui.backend().storage())
        , services { probe, images, videos }
    { }

    ServedAttachmentImages images;
    VideoWindows videos;
    NotesServices services;
};
