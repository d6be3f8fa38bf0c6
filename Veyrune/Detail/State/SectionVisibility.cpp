#include "SectionVisibility.h"

#include "DetailSections.h"

#include "Veyrune/Platform/Foundation/UserDefaults.h"

SectionVisibility::SectionVisibility(
    UserDefaults& defaults, ItemKind kind, DetailSections::View view, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_kind(kind)
    , m_view(view)
{
    connect(&m_defaults, &UserDefaults::changed, this, [this](const QString& changedKey) {
        for (const SectionInfo& info : sections()) {
            if (info.key.hasSwitch() && info.key.setting() == changedKey)
                Q_EMIT changed(info.key, isShown(info.key));
        }
    });
}

SectionKey SectionVisibility::key(const QString& name) const
{
    return DetailSections::key(m_kind, name, m_view);
}

bool SectionVisibility::isShown(const SectionKey& section) const
{
    return !section.hasSwitch() || m_defaults.boolean(section.setting(), true);
}

void SectionVisibility::setShown(const SectionKey& section, bool shown)
{
    if (section.hasSwitch())
        m_defaults.set(section.setting(), shown);
}
