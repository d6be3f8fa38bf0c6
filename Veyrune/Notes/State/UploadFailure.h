#pragma once

#include <QString>

// Why a note's file was not kept, with the words of whatever failed; each
// kind's screens put them to the user in their own way (UploadWords).
struct UploadFailure
{
    enum class Step {
        SignedOut, // nobody to store the file under
        Refused, // too large, of a type notes do not carry, or no room left in the account's storage:
                 // `reason` says which
        Storage, // the storage service failed: `reason` is its own words
        Other, // reading the file, writing its video copy, saving the note or its record
    };

    Step step = Step::Other;
    QString reason;
};
