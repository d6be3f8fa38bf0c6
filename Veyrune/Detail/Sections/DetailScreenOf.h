#pragma once

#include "DetailScreenHost.h"

// A kind's detail screen over its own state: the host (the shared one, or
// one a few kinds share) is built with the kind's state, and state() hands
// it back as the kind's, so no screen casts it itself.
template <typename State, typename Host = DetailScreenHost>
class DetailScreenOf : public Host
{
public:
    using Host::Host;

    State& state() { return static_cast<State&>(this->itemState()); }
};
