#include "SectionKey.h"

SectionKey::SectionKey(ItemKind kind, QString name, Switch switched)
    : m_kind(kind)
    , m_name(std::move(name))
    , m_switch(switched)
{ }

QString SectionKey::setting() const
{
    if (!hasSwitch())
        return {};
    return QStringLiteral("profile.show") + ItemKinds::title(m_kind) + m_name;
}

QString SectionKey::widgetName(QStringView part) const
{
    QString widget = m_name;
    if (!widget.isEmpty())
        widget[0] = widget[0].toLower();
    return widget.append(part);
}
