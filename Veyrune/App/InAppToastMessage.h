#pragma once

#include <QString>

// What the in-window toast shows: a title and, when not empty, a body.
struct InAppToastMessage
{
    QString title;
    QString body;

    friend bool operator==(const InAppToastMessage&, const InAppToastMessage&) = default;
};
