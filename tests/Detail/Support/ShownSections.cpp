#include "ShownSections.h"

#include "Support/WidgetDriver.h"

#include "Veyrune/Detail/Sections/DetailScreenHost.h"

#include <QToolButton>

QStringList shownSectionNames(DetailScreenHost& screen)
{
    QStringList names;
    for (const DetailSection* section : screen.page().shownSections())
        names.append(section->key().name());
    return names;
}

QStringList offeredCategoryColours(DetailScreenHost& screen)
{
    Ui::click(screen, "newCategoryColor");
    QStringList offered;
    for (const QToolButton* swatch : Ui::find(screen, "newCategoryColors")->findChildren<QToolButton*>())
        if (swatch->objectName().startsWith(u"swatch_"))
            offered.append(swatch->objectName().mid(7));
    return offered;
}

QStringList namedCategoryColours()
{
    return { "red", "orange", "yellow", "green", "mint", "teal", "cyan", "blue", "indigo", "purple", "pink",
        "brown", "gray" };
}
