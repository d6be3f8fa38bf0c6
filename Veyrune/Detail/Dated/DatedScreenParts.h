#pragma once

class DatedDetailState;
class DetailScreenHost;

// What every event and appointment screen adds to its host: the toolbar's
// "Cancel…" button (the owner's), the Cancel sheet (also when the sidebar's
// toolbar asks for it), the in-window notice when the cancellation's e-mail
// failed, and the access rules applied to the cards: a "viewer" reads only,
// the checklist follows its contributors-only switch.
namespace DatedScreenParts {

void attach(DetailScreenHost& host, DatedDetailState& state);

} // namespace DatedScreenParts
