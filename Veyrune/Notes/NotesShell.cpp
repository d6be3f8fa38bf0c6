#include "NotesShell.h"

#include "VideoWindows.h"

#include "Veyrune/Notes/State/AttachmentImages.h"
#include "Veyrune/Notes/State/QtMediaProbe.h"

struct NotesShell::Parts
{
    explicit Parts(StorageClient& storage)
        : images(storage)
        , videos(storage)
    { }

    QtMediaProbe probe;
    AttachmentImages images;
    VideoWindows videos;
};

NotesShell::NotesShell(StorageClient& storage)
    : m_parts(std::make_unique<Parts>(storage))
    , m_services(
          std::make_unique<NotesServices>(NotesServices { m_parts->probe, m_parts->images, m_parts->videos }))
{ }

NotesShell::~NotesShell() = default;
