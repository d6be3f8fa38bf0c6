#pragma once

#include <QStringList>

class DetailScreenHost;

// The keys of the cards a detail screen shows, top to bottom.
QStringList shownSectionNames(DetailScreenHost& screen);
// Checks that the shown cards stand 16 apart, 12 where both belong to the
// first cards' column, with 100 under the last.
void expectFirstCardsTogether(DetailScreenHost& screen);
// The colours the categories card's new-category picker offers, in order,
// after opening it with a click.
QStringList offeredCategoryColours(DetailScreenHost& screen);
// The named colours a new category may take: every one but white and black.
QStringList namedCategoryColours();
