#pragma once

#include "DetailSectionKind.h"

#include "Veyrune/Models/ItemKind.h"

#include <QObject>

class UserDefaults;

// Which sections of a kind's detail screen are shown: one setting per section,
// "profile.show" + kind + section ("profile.showGoalSteps"), true when unset.
// The appearance settings write them and a participant's view of a shared goal
// reads the goal's; a change shows or hides the section at once.
class SectionVisibility : public QObject
{
    Q_OBJECT

public:
    SectionVisibility(UserDefaults& defaults, ItemKind kind, QObject* parent = nullptr);

    static QString key(ItemKind kind, DetailSectionKind section);

    bool isShown(DetailSectionKind section) const;
    void setShown(DetailSectionKind section, bool shown);

Q_SIGNALS:
    void changed(DetailSectionKind section, bool shown);

private:
    UserDefaults& m_defaults;
    ItemKind m_kind;
};
