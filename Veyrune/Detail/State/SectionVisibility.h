#pragma once

#include "DetailSections.h"
#include "SectionKey.h"

#include "Veyrune/Models/ItemKind.h"

#include <QObject>

class UserDefaults;

// Which sections of a kind's detail screen are shown: a switched section
// while its setting is on (true when unset), an unswitched one always. The
// appearance settings write the switches and a participant's view of a shared
// goal reads the goal's; a change shows or hides the section at once.
class SectionVisibility : public QObject
{
    Q_OBJECT

public:
    SectionVisibility(UserDefaults& defaults, ItemKind kind,
        DetailSections::View view = DetailSections::View::own, QObject* parent = nullptr);

    ItemKind kind() const { return m_kind; }
    DetailSections::View view() const { return m_view; }
    // The screen's sections in order.
    const QList<SectionInfo>& sections() const { return DetailSections::of(m_kind, m_view); }
    // The kind's section `name` (DetailSections::Name …).
    SectionKey key(const QString& name) const;

    bool isShown(const SectionKey& section) const;
    bool isShown(const QString& name) const { return isShown(key(name)); }
    void setShown(const SectionKey& section, bool shown);

Q_SIGNALS:
    void changed(SectionKey section, bool shown);

private:
    UserDefaults& m_defaults;
    ItemKind m_kind;
    DetailSections::View m_view;
};
