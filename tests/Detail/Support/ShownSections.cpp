#include "ShownSections.h"

#include "Veyrune/Detail/Sections/DetailScreenHost.h"

QStringList shownSectionNames(DetailScreenHost& screen)
{
    QStringList names;
    for (const DetailSection* section : screen.page().shownSections())
        names.append(section->key().name());
    return names;
}
