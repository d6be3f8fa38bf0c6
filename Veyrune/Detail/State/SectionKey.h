#pragma once

#include "Veyrune/Models/ItemKind.h"

#include <QMetaType>
#include <QString>

// One section of one kind's detail screen: the kind and the section's name
// ("StartDate", "QuickLog" …). A switched section is shown while its setting
// "profile.show" + the kind's title + the name is on ("profile.showGoalSteps");
// an unswitched one (every section of the reminder's screen) always shows.
class SectionKey
{
public:
    enum class Switch { setting, none };

    SectionKey() = default;
    SectionKey(ItemKind kind, QString name, Switch switched = Switch::setting);

    ItemKind kind() const { return m_kind; }
    const QString& name() const { return m_name; }
    bool hasSwitch() const { return m_switch == Switch::setting; }
    // The switch's setting; empty for an unswitched section.
    QString setting() const;
    // The name of one of the section's widgets, which tests and accessibility
    // tools find it by: widgetName("Button") of StartDate is "startDateButton".
    QString widgetName(QStringView part) const;

    friend bool operator==(const SectionKey&, const SectionKey&) = default;

private:
    ItemKind m_kind = ItemKind::goal;
    QString m_name;
    Switch m_switch = Switch::setting;
};

Q_DECLARE_METATYPE(SectionKey)
