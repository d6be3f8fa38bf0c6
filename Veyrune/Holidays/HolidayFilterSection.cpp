#include "HolidayFilterSection.h"

#include "Veyrune/Holidays/State/HolidayPreferencesManager.h"
#include "Veyrune/Theme/State/ColorNames.h"
#include "Veyrune/Theme/Symbols.h"

#include <QCheckBox>

#include <QVBoxLayout>
#include <array>

namespace {

struct Switch
{
    const char* title;
    const char* symbol;
    const char* color;
    bool HolidayPreferences::*field;
};

const std::array<Switch, 3>& switches()
{
    static const std::array<Switch, 3> rows { {
        { "National Holidays", "flag.fill", "blue", &HolidayPreferences::showNationalHolidays },
        { "Religious Holidays", "book.closed.fill", "purple", &HolidayPreferences::showReligiousHolidays },
        { "Observances", "calendar.badge.clock", "orange", &HolidayPreferences::showObservances },
    } };
    return rows;
}

} // namespace

HolidayFilterSection::HolidayFilterSection(HolidayPreferencesManager& preferences, QWidget* parent)
    : QWidget(parent)
    , m_preferences(preferences)
{
    setObjectName(QStringLiteral("holidayFilters"));
    auto* rows = new QVBoxLayout(this);
    // Set as the calendar filter's other sections set their rows.
    rows->setContentsMargins(8, 0, 8, 0);
    rows->setSpacing(8);
    for (const Switch& each : switches()) {
        auto* box = new QCheckBox(QString::fromUtf8(each.title), this);
        box->setObjectName(QString::fromUtf8(each.title));
        box->setIcon(Symbols::tinted(
            QString::fromLatin1(each.symbol), ColorNames::colorFromName(QString::fromLatin1(each.color))));
        connect(box, &QCheckBox::toggled, this,
            [this, field = each.field](bool on) { m_preferences.setSwitch(field, on); });
        rows->addWidget(box);
        m_boxes.append(box);
    }
    connect(
        &preferences, &HolidayPreferencesManager::preferencesChanged, this, &HolidayFilterSection::refresh);
    refresh();
}

void HolidayFilterSection::refresh()
{
    for (qsizetype i = 0; i < m_boxes.size(); ++i) {
        const QSignalBlocker quiet(m_boxes.at(i));
        m_boxes.at(i)->setChecked(m_preferences.preferences().*switches().at(i).field);
    }
}
