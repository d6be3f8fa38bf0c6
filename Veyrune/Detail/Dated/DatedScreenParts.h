#pragma once

class DatedDetailState;
class DetailScreenHost;

// What every event and appointment screen adds to its host: the Cancel sheet
// when the window's toolbar asks for it (the screen's own toolbar keeps to
// the title and the odyssey), the in-window notice when the cancellation's
// e-mail failed, and the access rules applied to the cards: a "viewer" reads
// only, the checklist follows its contributors-only switch.
namespace DatedScreenParts {

void attach(DetailScreenHost& host, DatedDetailState& state);

} // namespace DatedScreenParts
