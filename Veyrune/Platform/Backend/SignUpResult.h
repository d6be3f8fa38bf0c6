#pragma once

#include "Session.h"
#include "User.h"

#include <optional>

// A sign-up's answer: the new user, with a session when the account needs no
// e-mail confirmation first.
struct SignUpResult
{
    User user;
    std::optional<Session> session;
};
