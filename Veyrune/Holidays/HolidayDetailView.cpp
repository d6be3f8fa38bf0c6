#include "HolidayDetailView.h"

#include "Veyrune/Holidays/State/HolidayCountries.h"
#include "Veyrune/Holidays/State/HolidayPreferencesManager.h"
#include "Veyrune/Platform/Foundation/DateStyle.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"
#include "Veyrune/Theme/Divider.h"
#include "Veyrune/Theme/ScrollPage.h"
#include "Veyrune/Theme/State/ColorNames.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"
#include "Veyrune/Theme/TintedChip.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QColor purple()
{
    return ColorNames::colorFromName(QStringLiteral("purple"));
}

QLabel* text(const QString& content, QWidget* parent)
{
    auto* label = new QLabel(content, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QLabel* secondary(const QString& content, QWidget* parent)
{
    QLabel* label = text(content, parent);
    TextStyle::setColor(*label, TextStyle::Color::Secondary);
    return label;
}

QLabel* factName(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(name, parent);
    TextStyle::setSize(*label, TextStyle::Size::Body, QFont::Medium);
    return label;
}

QWidget* section(const QString& heading, const QString& body, const QString& name, QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(name);
    auto* rows = new QVBoxLayout(box);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(8);
    auto* title = new QLabel(heading, box);
    TextStyle::setSize(*title, TextStyle::Size::Headline, QFont::DemiBold);
    rows->addWidget(title);
    rows->addWidget(secondary(body, box));
    return box;
}

} // namespace

HolidayDetailView::HolidayDetailView(
    EnrichedHoliday holiday, HolidayPreferencesManager& preferences, QWidget* parent)
    : QDialog(parent)
    , m_holiday(std::move(holiday))
    , m_preferences(preferences)
{
    setObjectName(QStringLiteral("holidayDetail"));
    setWindowTitle(QStringLiteral("Holiday Details"));
    setAccessibleName(windowTitle());
    resize(460, 520);

    auto* bar = new QHBoxLayout;
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("close"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    m_visibility = new QToolButton(this);
    m_visibility->setObjectName(QStringLiteral("visibility"));
    const QString action
        = m_holiday.isHidden ? QStringLiteral("Show this holiday") : QStringLiteral("Hide this holiday");
    m_visibility->setIcon(
        Symbols::icon(m_holiday.isHidden ? QStringLiteral("eye") : QStringLiteral("eye.slash"), palette()));
    m_visibility->setToolTip(action);
    m_visibility->setAccessibleName(action);
    m_visibility->setAutoRaise(true);
    m_visibility->setIconSize(QSize(20, 20));
    connect(m_visibility, &QToolButton::clicked, this, &HolidayDetailView::toggleHidden);
    bar->addWidget(close);
    bar->addStretch();
    bar->addWidget(m_visibility);

    QScrollArea* scroll = ScrollPage::wrap(makeContent(), QStringLiteral("Holiday"), this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(scroll, 1);
}

QString HolidayDetailView::dateLine(const Holiday& holiday)
{
    QDate day;
    if (holiday.date.datetime) {
        const HolidayDateTime& numbers = *holiday.date.datetime;
        if (numbers.year >= -9999 && numbers.year <= 9999)
            day = QDate(int(numbers.year), int(numbers.month), int(numbers.day));
    } else {
        day = QDate::fromString(holiday.date.iso, Qt::ISODate);
    }
    const QDateTime midnight = day.isValid() ? LocalCalendar::startOfDay(day) : QDateTime();
    if (!midnight.isValid())
        return {};
    return DateText::format(midnight, DateStyle::long_, TimeStyle::none, QLocale());
}

QWidget* HolidayDetailView::makeContent()
{
    const Holiday& holiday = m_holiday.holiday;
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setSpacing(20);
    // Its sides line up with the Close and visibility buttons above the page.
    const QMargins room = column->contentsMargins();
    column->setContentsMargins(0, room.top(), 0, room.bottom());

    auto* header = new QHBoxLayout;
    auto* symbol = new QLabel(content);
    symbol->setPixmap(Symbols::pixmap(
        QStringLiteral("calendar.badge.clock"), QSize(30, 30), purple(), devicePixelRatioF()));
    header->addWidget(symbol, 0, Qt::AlignVCenter);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(4);
    QLabel* name = text(holiday.name, content);
    name->setObjectName(QStringLiteral("holidayName"));
    TextStyle::setSize(*name, TextStyle::Size::Title2, QFont::Bold);
    titles->addWidget(name);
    const QString date = dateLine(holiday);
    if (!date.isEmpty()) {
        QLabel* when = secondary(date, content);
        when->setObjectName(QStringLiteral("holidayDate"));
        TextStyle::setSize(*when, TextStyle::Size::Subheadline);
        titles->addWidget(when);
    }
    header->addLayout(titles, 1);
    column->addLayout(header);
    // The title block stands a little apart from the facts under it.
    column->addSpacing(8);
    column->addWidget(Divider::line(content));

    auto* facts = new QFormLayout;
    facts->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    facts->setFormAlignment(Qt::AlignLeft | Qt::AlignTop);
    facts->setVerticalSpacing(12);
    QLabel* country = secondary(HolidayCountries::displayName(holiday.country), content);
    country->setObjectName(QStringLiteral("holidayCountry"));
    country->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    facts->addRow(factName(QStringLiteral("Country:"), content), country);
    auto* chips = new QHBoxLayout;
    chips->setSpacing(4);
    chips->addStretch();
    for (const QString& word : holiday.type) {
        auto* chip = new TintedChip(word, purple(), content);
        chip->setObjectName(QStringLiteral("typeChip"));
        chip->setFrame({ 8, 4, 8 });
        chips->addWidget(chip);
    }
    facts->addRow(factName(QStringLiteral("Type:"), content), chips);
    const std::optional<QString> regions = holiday.locations ? holiday.locations : holiday.states;
    if (regions) {
        QLabel* value = secondary(*regions, content);
        value->setObjectName(QStringLiteral("holidayRegions"));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        facts->addRow(factName(QStringLiteral("Regions:"), content), value);
    }
    column->addLayout(facts);
    column->addWidget(Divider::line(content));

    if (m_holiday.localDescription) {
        column->addWidget(section(QStringLiteral("Description"), *m_holiday.localDescription,
            QStringLiteral("description"), content));
        column->addWidget(Divider::line(content));
    }
    if (m_holiday.historicalInfo)
        column->addWidget(section(QStringLiteral("Historical Background"), *m_holiday.historicalInfo,
            QStringLiteral("history"), content));
    column->addStretch();
    return content;
}

void HolidayDetailView::toggleHidden()
{
    const Holiday& holiday = m_holiday.holiday;
    if (m_preferences.isHidden(holiday.country, holiday.name))
        m_preferences.unhideHoliday(holiday.country, holiday.name);
    else
        m_preferences.hideHoliday(holiday.country, holiday.name);
    accept();
}
