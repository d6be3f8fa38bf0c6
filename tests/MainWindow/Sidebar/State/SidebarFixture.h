#pragma once

#include "MainWindow/ListItems.h"
#include "Support/NoSpecialDays.h"
#include "Support/UiTest.h"

#include "Veyrune/App/SpecialDays.h"
#include "Veyrune/MainWindow/Sidebar/State/SidebarLists.h"
#include "Veyrune/MainWindow/State/MainWindowState.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

// The sidebar's lists over a main window's state on a throw-away
// installation, signed in offline as a user of its own. Items are made one
// after the other, each changed a minute after the one before, so the
// newest-first queries list them in reverse.
class SidebarFixture : public UiTest
{
protected:
    ModelContext& context() { return ui.context(); }

    template <typename Item>
    Item* make(const QString& title)
    {
        Item* made = makeListItem<Item>(context(), title, now().addDays(1));
        made->setUpdatedAt(now().addSecs(-3600 + 60 * made_++));
        return made;
    }

    void save() { ASSERT_TRUE(context().save().ok()); }

    // The titles of each section, after the lists caught up with the store.
    QList<QStringList> sectionTitles()
    {
        QList<QStringList> all;
        for (const SidebarSection& section : lists.sections()) {
            QStringList titles;
            for (const CombinedItem& item : section.items)
                titles.append(item.sortTitle());
            all.append(titles);
        }
        return all;
    }

    QUuid signedIn()
    {
        const QUuid id = QUuid::createUuid();
        ui.signInOffline(id);
        return id;
    }

    const QUuid me = signedIn();
    int made_ = 0;
    NoSpecialDays specialDays;
    MainWindowState state { ui.env(), specialDays, {} };
    SidebarLists lists { state };
};
