#include "TimeTrackingSection.h"

#include "Veyrune/Theme/TextStyle.h"

#include <QLabel>
#include <QVBoxLayout>

TimeTrackingSection::TimeTrackingSection(const QString& title, int spacing, QWidget* parent)
    : BlurView(Material::WindowBackground, parent)
    , m_content(new QVBoxLayout(this))
{
    setAccessibleName(title);
    setCornerRadius(12);
    m_content->setSpacing(spacing);
    auto* header = new QLabel(title, this);
    header->setFont(TextStyle::font(TextStyle::Size::Headline));
    m_content->addWidget(header);
}
