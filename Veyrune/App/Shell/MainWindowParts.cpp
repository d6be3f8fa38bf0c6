#include "MainWindowParts.h"

#include "Veyrune/MainWindow/DetailScreens.h"

ContentView::Parts mainWindowParts(DetailScreens& screens)
{
    // No item screen of its own has arrived yet: the detail column shows its
    // plain screens, and the sidebar is the plain one.
    return { {}, &screens };
}
