#include "SectionVisibility.h"

#include "Veyrune/Platform/Foundation/UserDefaults.h"

SectionVisibility::SectionVisibility(UserDefaults& defaults, ItemKind kind, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_kind(kind)
{
    connect(&m_defaults, &UserDefaults::changed, this, [this](const QString& changedKey) {
        for (DetailSectionKind section : DetailSections::all()) {
            if (key(m_kind, section) == changedKey)
                Q_EMIT changed(section, isShown(section));
        }
    });
}

QString SectionVisibility::key(ItemKind kind, DetailSectionKind section)
{
    return QStringLiteral("profile.show") + ItemKinds::title(kind) + DetailSections::settingName(section);
}

bool SectionVisibility::isShown(DetailSectionKind section) const
{
    return m_defaults.boolean(key(m_kind, section), true);
}

void SectionVisibility::setShown(DetailSectionKind section, bool shown)
{
    m_defaults.set(key(m_kind, section), shown);
}
