#pragma once

#include <QStringList>

class DetailScreenHost;

// The keys of the cards a detail screen shows, top to bottom.
QStringList shownSectionNames(DetailScreenHost& screen);
