#pragma once

#include "NotesServices.h"

#include <memory>

class StorageClient;

// The notes services of a running program, made once from its storage
// client and kept by the main window's screens: the real media probe, the
// attachments' pictures and the video windows (closed when this goes).
class NotesShell
{
public:
    explicit NotesShell(StorageClient& storage);
    ~NotesShell();

    NotesServices& services() { return *m_services; }

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
    std::unique_ptr<NotesServices> m_services;
};
