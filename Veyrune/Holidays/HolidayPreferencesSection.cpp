#include "HolidayPreferencesSection.h"

#include "Veyrune/Holidays/State/HolidayCountries.h"
#include "Veyrune/Holidays/State/HolidayPreferencesManager.h"
#include "Veyrune/Theme/AccordionSection.h"
#include "Veyrune/Theme/TextStyle.h"
#include "Veyrune/Theme/ToggleSwitch.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

struct Switch
{
    const char* label;
    bool HolidayPreferences::*field;
    const char* tip;
};

const QList<Switch>& kinds()
{
    static const QList<Switch> list {
        { "National Holidays", &HolidayPreferences::showNationalHolidays,
            "Show national public holidays like Independence Day, Christmas, etc." },
        { "Religious Holidays", &HolidayPreferences::showReligiousHolidays, "Show religious observances" },
        { "Observances", &HolidayPreferences::showObservances,
            "Show special observances like Valentine's Day, Halloween, etc." },
    };
    return list;
}

const QList<Switch>& faiths()
{
    static const QList<Switch> list {
        { "Christian (Catholic)", &HolidayPreferences::showChristianCatholic, nullptr },
        { "Christian (Protestant)", &HolidayPreferences::showChristianProtestant, nullptr },
        { "Christian (Orthodox)", &HolidayPreferences::showChristianOrthodox, nullptr },
        { "Jewish", &HolidayPreferences::showJewish, nullptr },
        { "Islamic", &HolidayPreferences::showIslamic, nullptr },
        { "Hindu", &HolidayPreferences::showHindu, nullptr },
        { "Buddhist", &HolidayPreferences::showBuddhist, nullptr },
        { "Other Religious Traditions", &HolidayPreferences::showOtherReligious, nullptr },
    };
    return list;
}

QString countLabel(qsizetype count)
{
    return QStringLiteral("Select Countries (%1 selected)").arg(count);
}

QLabel* heading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(TextStyle::font(TextStyle::Size::Headline));
    return label;
}

QLabel* note(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setFont(TextStyle::font(TextStyle::Size::Caption));
    TextStyle::setColor(*label, TextStyle::Color::Secondary);
    return label;
}

} // namespace

HolidayPreferencesSection::HolidayPreferencesSection(HolidayPreferencesManager& preferences, QWidget* parent)
    : QWidget(parent)
    , m_preferences(preferences)
    , m_faiths(new QWidget(this))
{
    setObjectName(QStringLiteral("holidayPreferences"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(heading(QStringLiteral("Holidays"), this));
    column->addWidget(
        note(QStringLiteral("Display holidays from around the world in your calendar's all-day section. "
                            "Holidays are included for 25+ countries covering major national and "
                            "religious observances. Veyrune Days (March 20-21) are enabled by default as "
                            "special days of reflection and gratitude."),
            this));
    column->addSpacing(8);
    column->addWidget(heading(QStringLiteral("Holiday Types"), this));

    auto* faithColumn = new QVBoxLayout(m_faiths);
    faithColumn->setContentsMargins(20, 4, 0, 0);
    faithColumn->setSpacing(8);
    const auto bind = [this](const Switch& each, QAbstractButton* button) {
        button->setObjectName(QString::fromUtf8(each.label));
        if (each.tip)
            button->setToolTip(QString::fromUtf8(each.tip));
        connect(button, &QAbstractButton::toggled, this,
            [this, field = each.field](bool on) { m_preferences.setSwitch(field, on); });
        m_switches.append(button);
    };
    // A kind is a switch at the row's end, as the tab's other settings are;
    // a faith is a check box under its kind.
    const auto addKind = [this, column, bind](const Switch& each) {
        auto* row = new QWidget(this);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->addWidget(new QLabel(QString::fromUtf8(each.label), row), 1);
        auto* toggle = new ToggleSwitch(row);
        toggle->setText(QString::fromUtf8(each.label));
        line->addWidget(toggle);
        bind(each, toggle);
        // The pointer meets the words first: the row's label shows the help too.
        row->setToolTip(toggle->toolTip());
        column->addWidget(row);
    };
    addKind(kinds()[0]);
    addKind(kinds()[1]);
    for (const Switch& faith : faiths()) {
        auto* box = new QCheckBox(QString::fromUtf8(faith.label), m_faiths);
        bind(faith, box);
        faithColumn->addWidget(box);
    }
    column->addWidget(m_faiths);
    addKind(kinds()[2]);

    column->addSpacing(8);
    column->addWidget(heading(QStringLiteral("Countries"), this));
    auto* countries = new QWidget;
    auto* countryColumn = new QVBoxLayout(countries);
    countryColumn->setContentsMargins(0, 8, 0, 0);
    countryColumn->setSpacing(8);
    for (const HolidayCountries::Offered& country : HolidayCountries::offered()) {
        auto* box = new QCheckBox(QString::fromUtf8(country.name), countries);
        box->setObjectName(QStringLiteral("country_") + QLatin1String(country.code));
        connect(box, &QCheckBox::clicked, this,
            [this, code = QString::fromLatin1(country.code)] { m_preferences.toggleCountry(code); });
        countryColumn->addWidget(box);
        m_countries.append(box);
    }
    m_countrySection = new AccordionSection(countLabel(0), countries, this);
    m_countrySection->setObjectName(QStringLiteral("holidayCountries"));
    column->addWidget(m_countrySection);
    column->addWidget(
        note(QStringLiteral("Select which countries' holidays to display in your calendar."), this));

    connect(&m_preferences, &HolidayPreferencesManager::preferencesChanged, this,
        &HolidayPreferencesSection::refresh);
    refresh();
}

void HolidayPreferencesSection::refresh()
{
    const HolidayPreferences& preferences = m_preferences.preferences();
    QList<Switch> all = kinds().mid(0, 2) + faiths() + kinds().mid(2);
    for (qsizetype i = 0; i < m_switches.size(); ++i) {
        const QSignalBlocker quiet(m_switches[i]);
        m_switches[i]->setChecked(preferences.*all[i].field);
    }
    m_faiths->setVisible(preferences.showReligiousHolidays);
    const QList<HolidayCountries::Offered>& offered = HolidayCountries::offered();
    for (qsizetype i = 0; i < m_countries.size(); ++i) {
        const QSignalBlocker quiet(m_countries[i]);
        m_countries[i]->setChecked(
            preferences.enabledCountries.contains(QString::fromLatin1(offered[i].code)));
    }
    m_countrySection->setTitle(countLabel(preferences.enabledCountries.size()));
}
