#pragma once

#include <QCoro/QCoroTask>
#include <QString>

struct AppEnvironment;
struct NotesServices;
class LocalNoteAttachment;
class QWidget;

// What a press on an attachment does, in a row or on a card: a picture opens
// in the viewer, a video in its window, and any other file is downloaded to
// where the user chooses once its bytes have arrived. A failed download is
// logged and said in an alert.
namespace AttachmentOpener {

void open(QWidget* from, AppEnvironment& env, NotesServices& services, const LocalNoteAttachment& attachment);
QCoro::Task<void> download(QWidget* from, AppEnvironment& env, const LocalNoteAttachment& attachment);

} // namespace AttachmentOpener
