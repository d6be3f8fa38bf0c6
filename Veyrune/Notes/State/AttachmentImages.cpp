#include "AttachmentImages.h"

#include "AttachmentRules.h"

#include "Veyrune/Platform/Backend/StorageClient.h"

#include <QBuffer>
#include <QCoro/QCoroFuture>
#include <QImageReader>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// Roughly two hundred previews, or a few full pictures.
constexpr qsizetype CacheBytes = 160 * 1024 * 1024;

QImage decode(const QByteArray& bytes)
{
    return QImage::fromData(bytes);
}

// Only the header is read: the size needs no decoding.
QSize shapeInHeader(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader(&buffer).size();
}

} // namespace

AttachmentImages::AttachmentImages(StorageClient& storage, QObject* parent)
    : QObject(parent)
    , m_storage(storage)
    , m_images(CacheBytes)
{ }

AttachmentImages::~AttachmentImages() = default;

QString AttachmentImages::keyOf(const QString& path, Size size)
{
    return (size == Size::Preview ? QStringLiteral("p:") : QStringLiteral("f:")) + path;
}

const QImage* AttachmentImages::image(const QString& path, Size size)
{
    const QString key = keyOf(path, size);
    if (const QImage* held = m_images.object(key))
        return held;
    if (!m_loading.contains(key) && !m_failed.contains(key)) {
        m_loading.insert(key);
        load(path, size);
    }
    return nullptr;
}

bool AttachmentImages::isLoaded(const QString& path, Size size) const
{
    return m_images.contains(keyOf(path, size));
}

bool AttachmentImages::failed(const QString& path, Size size) const
{
    return m_failed.contains(keyOf(path, size));
}

std::optional<QSize> AttachmentImages::shapeOf(const QString& path) const
{
    const auto shape = m_shapes.constFind(path);
    if (shape == m_shapes.cend())
        return std::nullopt;
    return *shape;
}

bool AttachmentImages::isLoading(const QString& path, Size size) const
{
    return m_loading.contains(keyOf(path, size));
}

QCoro::Task<std::optional<QByteArray>> AttachmentImages::fetch(QString path, Size size)
{
    BackendResult<QByteArray> bytes = BackendError::decoding(QString());
    if (size == Size::Preview)
        // Only the width is asked: the height follows the picture, so a preview is never cut to a square.
        bytes = co_await m_storage.download(
            AttachmentRules::Bucket, path, ImageTransform { PreviewWidth, 0, 80 });
    else
        bytes = co_await m_storage.download(AttachmentRules::Bucket, path);
    if (!bytes)
        co_return std::nullopt;
    co_return *bytes;
}

void AttachmentImages::learnShape(const QString& path, const QSize& inHeader, const QSize& decoded)
{
    const QSize shape = inHeader.isEmpty() ? decoded : inHeader;
    if (shape.isEmpty() || m_shapes.contains(path))
        return;
    m_shapes.insert(path, shape);
    Q_EMIT shapeLearned(path);
}

QCoro::Task<void> AttachmentImages::load(QString path, Size size)
{
    QPointer<AttachmentImages> self(this);
    const QString key = keyOf(path, size);
    const std::optional<QByteArray> bytes = co_await fetch(path, size);
    QImage image;
    if (bytes)
        image = co_await QtConcurrent::run(decode, *bytes);
    if (!self)
        co_return;
    m_loading.remove(key);
    learnShape(path, bytes ? shapeInHeader(*bytes) : QSize(), image.size());
    if (image.isNull())
        m_failed.insert(key);
    else
        m_images.insert(key, new QImage(image), qsizetype(image.sizeInBytes()));
    Q_EMIT loaded(path);
}
