#pragma once

class AttachmentImages;
class MediaProbe;
class VideoWindows;

// What the notes and files views share beyond the environment, held by the
// program's shell for as long as its windows live: the media probe of
// uploads, the attachments' pictures and the one window per playing video.
struct NotesServices
{
    MediaProbe& probe;
    AttachmentImages& images;
    VideoWindows& videos;
};
