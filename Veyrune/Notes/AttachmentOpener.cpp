#include "AttachmentOpener.h"

#include "AttachmentViewer.h"
#include "NotesServices.h"
#include "VideoWindows.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Models/LocalNoteAttachment.h"
#include "Veyrune/Notes/State/AttachmentDownload.h"
#include "Veyrune/Notes/State/AttachmentRules.h"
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
    if (attachment.isVideo()) {
        services.videos.open(attachment);
        return;
    }
    download(from, env, attachment);
}

QCoro::Task<void> download(QWidget* from, AppEnvironment& env, const LocalNoteAttachment& attachment)
{
    QPointer<QWidget> screen(from);
    const QString filePath = attachment.filePath();
    Prompter::FileRequest request;
    request.title = QStringLiteral("Download");
    request.purpose = Prompter::FileRequest::Purpose::Save;
    // The name the other user gave the file is shown on its card; a path
    // made from it could climb out of the folder the dialog opens in.
    request.suggestedName = AttachmentRules::localFileName(attachment);
    const std::optional<QString> target = co_await env.prompter.pickFile(from, request);
    if (!target || !screen)
        co_return;
    const Result<void> saved = co_await AttachmentDownload::save(env.backend.storage(), filePath, *target);
    if (!saved && screen)
        co_await env.prompter.inform(screen, QStringLiteral("Download"), saved.error().message);
}

} // namespace AttachmentOpener
