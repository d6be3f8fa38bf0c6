#include "AttachmentOpener.h"

#include "AttachmentViewer.h"
#include "NotesServices.h"
#include "VideoWindows.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Models/LocalNoteAttachment.h"
#include "Veyrune/Notes/State/AttachmentDownload.h"
#include "Veyrune/Notes/State/AttachmentRules.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Theme/Prompter.h"

#include <QPointer>

namespace AttachmentOpener {

namespace {

// The log keeps the reason; the user is told in an alert where the card
// still stands.
QCoro::Task<void> reportFailure(QPointer<QWidget> screen, AppEnvironment& env, QString message)
{
    Log::write(message);
    if (screen)
        co_await env.prompter.inform(screen, QStringLiteral("Download"), message);
}

} // namespace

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
    Prompter::FileRequest request;
    request.title = QStringLiteral("Download");
    request.purpose = Prompter::FileRequest::Purpose::Save;
    // The name the other user gave the file is shown on its card; a path
    // made from it could climb out of the folder the dialog opens in.
    request.suggestedName = AttachmentRules::localFileName(attachment);
    // The bytes come first: the dialog opens once there is something to save,
    // and a file that cannot be fetched asks nothing. The download runs to its
    // end, dialog included, when the card it started from goes away meanwhile.
    const Result<QByteArray> bytes
        = co_await AttachmentDownload::fetch(env.backend.storage(), attachment.filePath());
    if (!bytes) {
        co_await reportFailure(screen, env, bytes.error().message);
        co_return;
    }
    const std::optional<QString> target = co_await env.prompter.pickFile(screen, request);
    if (!target)
        co_return;
    if (const Result<void> written = AttachmentDownload::write(*bytes, *target); !written)
        co_await reportFailure(screen, env, written.error().message);
}

} // namespace AttachmentOpener
