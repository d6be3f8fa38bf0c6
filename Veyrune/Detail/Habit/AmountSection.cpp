#include "AmountSection.h"

#include "AmountStepper.h"
#include "WordMenuButton.h"

#include "Veyrune/Detail/Habit/State/HabitAmounts.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/TextCap.h"
#include "Veyrune/Theme/ToggleSwitch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

AmountSection::AmountSection(const SectionInfo& info, HabitAmounts& amounts, Amount amount, QWidget* parent)
    : DetailSection(info, parent)
    , m_amounts(amounts)
    , m_amount(amount)
    , m_rows(new QWidget(this))
    , m_stepper(new AmountStepper(info.key.widgetName(u""), info.title, AmountStepper::Look::box, m_rows))
    , m_caption(SectionLook::captionLabel(QString(), this))
{
    m_caption->setObjectName(info.key.widgetName(u"Caption"));
    auto* row = new QHBoxLayout(m_rows);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addStretch(1);
    switch (amount) {
    case Amount::target:
        buildTarget();
        break;
    case Amount::plan:
        buildPlan();
        break;
    case Amount::duration:
        buildDuration();
        break;
    }
    // The plan's summary stands closer under its row than the card's rows stand apart.
    QVBoxLayout* rows = bodyLayout();
    if (amount == Amount::plan) {
        rows = new QVBoxLayout;
        rows->setSpacing(4);
        bodyLayout()->addLayout(rows);
    }
    rows->addWidget(m_rows);
    if (m_custom)
        rows->addWidget(&TextCap::hold(*m_custom, QLatin1StringView("target_custom_unit")).note());
    rows->addWidget(m_caption);
    connect(&m_amounts, &HabitAmounts::changed, this, &AmountSection::load);
}

WordMenuButton* AmountSection::addMenu(
    const QStringList& words, const QString& objectName, const QString& spokenName)
{
    auto* menu = new WordMenuButton(words, objectName, spokenName, m_rows);
    // The target's, the plan's and the time to complete's menus are one
    // roomy pill, 12 clear of their words above and below.
    menu->setLook(MenuChip::roomyPill());
    m_rows->layout()->addWidget(menu);
    return menu;
}

void AmountSection::buildTarget()
{
    auto* row = static_cast<QHBoxLayout*>(m_rows->layout());
    row->addWidget(m_stepper);
    connect(m_stepper, &AmountStepper::stepped, &m_amounts, &HabitAmounts::stepTarget);
    m_unit
        = addMenu(HabitAmounts::targetUnits(), QStringLiteral("targetUnit"), QStringLiteral("Target unit"));
    connect(m_unit, &WordMenuButton::chosen, &m_amounts, &HabitAmounts::setTargetUnit);
    // The custom word stands in the sentence, between its unit and its period.
    m_custom = new QLineEdit(m_rows);
    m_custom->setObjectName(QStringLiteral("targetCustomUnit"));
    m_custom->setAccessibleName(QStringLiteral("Custom unit"));
    m_custom->setPlaceholderText(QStringLiteral("unit"));
    m_custom->setFixedWidth(80);
    connect(m_custom, &QLineEdit::textEdited, &m_amounts, &HabitAmounts::setCustomUnit);
    row->addWidget(m_custom);
    row->addWidget(SectionLook::secondaryLabel(QStringLiteral("per"), m_rows));
    m_per = addMenu(HabitAmounts::periods(), QStringLiteral("targetPer"), QStringLiteral("Target period"));
    connect(m_per, &WordMenuButton::chosen, &m_amounts, &HabitAmounts::setTargetPer);
}

void AmountSection::buildPlan()
{
    m_enabled = new ToggleSwitch(this);
    m_enabled->setObjectName(QStringLiteral("planEnabled"));
    m_enabled->setText(QStringLiteral("Gradual change plan"));
    // The plan's switch is a quiet gray when on, not the accent of the screen's other switches.
    m_enabled->setTint(SectionLook::named(QStringLiteral("gray")));
    headerLayout()->addWidget(m_enabled);
    connect(m_enabled, &ToggleSwitch::toggled, &m_amounts, &HabitAmounts::setPlanEnabled);
    auto* row = static_cast<QHBoxLayout*>(m_rows->layout());
    m_direction = SectionLook::secondaryLabel(QString(), m_rows);
    row->addWidget(m_direction);
    row->addWidget(m_stepper);
    connect(m_stepper, &AmountStepper::stepped, &m_amounts, &HabitAmounts::stepPlan);
    m_unit = addMenu(HabitAmounts::planUnits(), QStringLiteral("planUnit"), QStringLiteral("Plan unit"));
    connect(m_unit, &WordMenuButton::chosen, &m_amounts, &HabitAmounts::setPlanUnit);
    row->addWidget(SectionLook::secondaryLabel(QStringLiteral("per"), m_rows));
    m_per = addMenu(HabitAmounts::periods(), QStringLiteral("planPer"), QStringLiteral("Plan period"));
    connect(m_per, &WordMenuButton::chosen, &m_amounts, &HabitAmounts::setPlanPer);
}

void AmountSection::buildDuration()
{
    m_rows->layout()->addWidget(m_stepper);
    connect(m_stepper, &AmountStepper::stepped, &m_amounts, &HabitAmounts::stepDuration);
    m_unit
        = addMenu(HabitAmounts::durationUnits(), QStringLiteral("durationUnit"), QStringLiteral("Time unit"));
    connect(m_unit, &WordMenuButton::chosen, &m_amounts, &HabitAmounts::setDurationUnit);
}

void AmountSection::load()
{
    switch (m_amount) {
    case Amount::target:
        m_stepper->setValue(m_amounts.targetValue());
        m_unit->setWord(m_amounts.targetUnit());
        m_per->setWord(m_amounts.targetPer());
        m_custom->setVisible(m_amounts.targetUnit() == u"custom");
        if (!m_custom->hasFocus())
            m_custom->setText(m_amounts.customUnit());
        m_caption->setText(m_amounts.targetCaption());
        SectionLook::setTextColor(*m_caption, SectionLook::named(QStringLiteral("mint")));
        break;
    case Amount::plan: {
        const bool on = m_amounts.planEnabled();
        const QSignalBlocker quiet(m_enabled);
        m_enabled->setChecked(on);
        m_rows->setVisible(on);
        m_caption->setVisible(on);
        m_direction->setText(m_amounts.planDirection() + QStringLiteral(" by"));
        m_stepper->setValue(m_amounts.planValue());
        m_unit->setWord(m_amounts.planUnit());
        m_per->setWord(m_amounts.planPer());
        m_caption->setText(m_amounts.planSummary());
        SectionLook::setTextColor(*m_caption, SectionLook::named(QStringLiteral("mint")));
        break;
    }
    case Amount::duration:
        m_stepper->setValue(m_amounts.durationValue());
        m_unit->setWord(m_amounts.durationUnit());
        m_caption->setText(m_amounts.durationText());
        break;
    }
}
