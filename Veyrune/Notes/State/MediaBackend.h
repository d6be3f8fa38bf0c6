#pragma once

// Qt Multimedia's FFmpeg backend decodes on its own; the GStreamer one needs
// plugins a desktop may lack and can stall without them. Chosen before the
// first player is made, unless the user named a backend.
namespace MediaBackend {

void prefer();

} // namespace MediaBackend
