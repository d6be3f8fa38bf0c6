#include "AttachmentOpener.h"

#include "AttachmentViewer.h"
#include "NotesServices.h"
#include "VideoWindows.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Models/LocalNoteAttachment.h"
#include "Veyrune/Notes/State/AttachmentDownload.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Theme/Prompter.h"

#include <QPointer>

namespace AttachmentOpener {

void open(QWidget* from, AppEnvironment& env, NotesServices& services, const LocalNoteAttachment& attachment)
{
    if (attachment.isImage()) {
        auto* viewer = new AttachmentViewer(services.images, attachment, from);
        viewer->setAttribute(Qt::WA_DeleteOnClose);
        viewer->setWindowModality(Qt::WindowModal);
        viewer->show();
        return;
    }
    if (attachment.mimeType().startsWith(u"video/")) {
        services.videos.open(attachment);
        return;
    }
    download(from, env, attachment.filePath(), attachment.fileName());
}

QCoro::Task<void> download(QWidget* from, AppEnvironment& env, QString filePath, QString fileName)
{
    QPointer<QWidget> screen(from);
    Prompter::FileRequest request;
    request.title = QStringLiteral("Download");
    request.purpose = Prompter::FileRequest::Purpose::Save;
    request.suggestedName = fileName;
    const std::optional<QString> target = co_await env.prompter.pickFile(from, request);
    if (!target || !screen)
        co_return;
    const Result<void> saved = co_await AttachmentDownload::save(env.backend.storage(), filePath, *target);
    if (!saved && screen)
        co_await env.prompter.inform(screen, QStringLiteral("Download"), saved.error().message);
}

} // namespace AttachmentOpener
