#pragma once

#include <QMargins>
#include <QStringList>

#include <functional>

class DetailScreenHost;
class Popover;
class UiEnvironment;
class QPushButton;

// The keys of the cards a detail screen shows, top to bottom.
QStringList shownSectionNames(DetailScreenHost& screen);
// Checks that the shown cards stand 16 apart, 12 where both belong to the
// first cards' column, with 100 under the last.
void expectFirstCardsTogether(DetailScreenHost& screen);
// Checks that the pills of the status-like card `section` (its object name)
// stand on the title's line 12 to the right of the title, `spacing` apart,
// with the free room after the last of them.
void expectPillsBesideTitle(DetailScreenHost& screen, const char* section, int spacing);
// Checks that the description box of the screen `open` opens (in the dark
// scheme, the in-focus effects off) is clear at rest and darkens with the
// focus all the same; with the effects on a halo joins it.
void expectDescriptionClearUntilFocused(UiEnvironment& ui, const std::function<DetailScreenHost&()>& open);
// The colours the categories card's new-category picker offers, in order,
// after opening it with a click.
QStringList offeredCategoryColours(DetailScreenHost& screen);
// The heights of the trash symbols of a category's rows in the category
// menu, linked row first, once the category (already made, not yet linked)
// is linked from the menu; empty when a row is missing.
struct CategoryTrashes
{
    int linked = 0;
    int catalogue = 0;
};
CategoryTrashes categoryTrashesOnceLinked(DetailScreenHost& screen, const QString& category);
// The named colours a new category may take: every one but white and black.
QStringList namedCategoryColours();
// Opens the new category's colour popover and checks its room: `margins` round the swatches and Clear,
// 12 between them, at least 240 wide; hides it again.
void expectCategoryColoursRoom(DetailScreenHost& screen, const QMargins& margins);
// Checks the room of the invitation's "People found" popover once it lists someone: 260 wide,
// `margins` round the people, who stand 8 apart.
void expectPeopleFoundRoom(const Popover& popover, const QMargins& margins);
// Searches the invitation field for `query` and waits until the row of the
// person called `name` shows; none when it never does.
QPushButton* searchedPerson(DetailScreenHost& screen, const char* query, const QString& name);
