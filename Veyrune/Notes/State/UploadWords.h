#pragma once

#include "UploadFailure.h"

// How a kind's screens put a failed upload into words. Goals, tasks and
// appointments show the storage service's words after "Failed to upload
// file: " in their threads, and alone in their files grids; events lead them
// with "Upload failed: " in both; an odyssey's screens say "Upload failed: "
// before whatever went wrong, a refusal included. Everywhere a refusal
// (size, type) speaks for itself, and signed out the thread asks the user
// to log in while the grid says nobody is signed in.
enum class UploadWording { Plain, StorageWrapped, AllAsUploadFailed };

namespace UploadWords {

// The thread's "Upload Error" alert.
QString thread(UploadWording wording, const UploadFailure& failure);
// The files grid's red line under its panel.
QString files(UploadWording wording, const UploadFailure& failure);

} // namespace UploadWords
