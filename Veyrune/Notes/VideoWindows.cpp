#include "VideoWindows.h"

#include "InlineVideoPlayer.h"

#include "Veyrune/Models/LocalNoteAttachment.h"
#include "Veyrune/Notes/State/AttachmentDownload.h"
#include "Veyrune/Notes/State/AttachmentRules.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QFileInfo>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QCoro::Task<void> fetchAndShow(
    StorageClient& storage, QPointer<InlineVideoPlayer> player, QString path, QString copy, bool start)
{
    if (!QFileInfo::exists(copy)) {
        player->showLoading();
        const Result<void> saved = co_await AttachmentDownload::save(storage, path, copy);
        if (!player)
            co_return;
        if (!saved) {
            player->showProblem(saved.error().message);
            co_return;
        }
    }
    if (!player)
        co_return;
    if (start)
        player->play(copy);
    else
        player->load(copy);
}

} // namespace

VideoWindows::VideoWindows(StorageClient& storage, QObject* parent)
    : QObject(parent)
    , m_storage(storage)
{ }

VideoWindows::~VideoWindows()
{
    for (const QPointer<QWidget>& window : std::as_const(m_windows))
        delete window.data();
}

void VideoWindows::open(const LocalNoteAttachment& attachment)
{
    if (QWidget* shown = window(attachment.localId())) {
        shown->raise();
        shown->activateWindow();
        return;
    }
    auto* frame = new QWidget(nullptr, Qt::Window);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->setObjectName(QStringLiteral("videoWindow"));
    frame->setWindowTitle(attachment.fileName());
    frame->setAccessibleName(attachment.fileName());
    frame->resize(1200, 800);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* name = new QLabel(frame);
    name->setObjectName(QStringLiteral("videoFileName"));
    name->setTextFormat(Qt::PlainText);
    name->setFont(TextStyle::font(TextStyle::Size::Headline));
    name->setContentsMargins(16, 12, 16, 12);
    name->setText(name->fontMetrics().elidedText(attachment.fileName(), Qt::ElideMiddle, 1200 - 32));
    name->setToolTip(attachment.fileName());
    layout->addWidget(name);
    auto* player = new InlineVideoPlayer(frame);
    layout->addWidget(player, 1);
    m_windows.insert(attachment.localId(), frame);
    connect(frame, &QObject::destroyed, this, [this, id = attachment.localId()] { m_windows.remove(id); });
    frame->show();
    player->setFocus();
    show(*player, attachment, Start::onPlay);
}

void VideoWindows::play(InlineVideoPlayer& player, const LocalNoteAttachment& attachment)
{
    show(player, attachment, Start::atOnce);
}

void VideoWindows::show(InlineVideoPlayer& player, const LocalNoteAttachment& attachment, Start start)
{
    fetchAndShow(m_storage, &player, attachment.filePath(), AttachmentRules::cachedCopy(attachment),
        start == Start::atOnce);
}

QWidget* VideoWindows::window(const QUuid& attachmentId) const
{
    return m_windows.value(attachmentId).data();
}

int VideoWindows::count() const
{
    return int(std::count_if(
        m_windows.cbegin(), m_windows.cend(), [](const QPointer<QWidget>& w) { return !w.isNull(); }));
}
