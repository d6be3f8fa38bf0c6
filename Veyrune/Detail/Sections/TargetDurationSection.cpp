#include "TargetDurationSection.h"

#include "Veyrune/Theme/SectionLook.h"

#include "Veyrune/Detail/State/TargetDurationDraft.h"
#include "Veyrune/Theme/TextCap.h"
#include "Veyrune/Theme/ToggleSwitch.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

TargetDurationSection::TargetDurationSection(
    const SectionInfo& info, TargetDurationDraft& draft, QWidget* parent)
    : DetailSection(info, parent)
    , m_draft(draft)
    , m_switch(new ToggleSwitch(this))
    , m_controls(new QWidget(this))
    , m_value(new QLineEdit(m_controls))
    , m_plus(SectionLook::flatButton(QStringLiteral("+"), QStringLiteral("durationPlus"), m_controls))
    , m_minus(SectionLook::flatButton(QStringLiteral("−"), QStringLiteral("durationMinus"), m_controls))
    , m_unit(new QComboBox(m_controls))
    , m_customUnit(new QLineEdit(m_controls))
    , m_per(new QComboBox(m_controls))
    , m_summary(SectionLook::captionLabel(QString(), this))
{
    m_switch->setObjectName(QStringLiteral("targetDurationSwitch"));
    m_switch->setAccessibleName(QStringLiteral("Target Duration"));
    headerLayout()->addWidget(m_switch);

    m_value->setObjectName(QStringLiteral("durationValue"));
    m_value->setAccessibleName(QStringLiteral("Amount"));
    m_value->setFixedWidth(52);
    m_value->setAlignment(Qt::AlignCenter);
    m_plus->setAccessibleName(QStringLiteral("More"));
    m_minus->setAccessibleName(QStringLiteral("Less"));
    m_unit->setObjectName(QStringLiteral("durationUnit"));
    m_unit->setAccessibleName(QStringLiteral("Unit"));
    for (DurationUnit unit : Duration::allUnits())
        m_unit->addItem(Duration::rawValue(unit));
    m_customUnit->setObjectName(QStringLiteral("durationCustomUnit"));
    m_customUnit->setPlaceholderText(QStringLiteral("unit"));
    m_customUnit->setFixedWidth(90);
    m_per->setObjectName(QStringLiteral("durationPer"));
    m_per->setAccessibleName(QStringLiteral("Period"));
    for (DurationPer per : Duration::allPers())
        m_per->addItem(Duration::rawValue(per));

    auto* row = new QHBoxLayout(m_controls);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(m_minus);
    row->addWidget(m_value);
    row->addWidget(m_plus);
    row->addWidget(m_unit);
    row->addWidget(m_customUnit);
    row->addWidget(SectionLook::secondaryLabel(QStringLiteral("per"), m_controls));
    row->addWidget(m_per);
    row->addStretch(1);
    bodyLayout()->addWidget(m_controls);
    bodyLayout()->addWidget(
        &TextCap::hold(*m_customUnit, QLatin1StringView("target_duration_custom_unit")).note());
    m_summary->setObjectName(QStringLiteral("durationSummary"));
    SectionLook::setTextColor(*m_summary, SectionLook::named(QStringLiteral("mint")));
    bodyLayout()->addWidget(m_summary);

    connect(m_switch, &ToggleSwitch::toggled, this, [this](bool on) {
        m_draft.setOn(on);
        Q_EMIT edited();
    });
    connect(m_value, &QLineEdit::textEdited, &m_draft, &TargetDurationDraft::typeValue);
    connect(m_value, &QLineEdit::returnPressed, this, [this] {
        m_draft.commitValueText();
        Q_EMIT edited();
    });
    connect(m_plus, &QToolButton::clicked, this, [this] {
        m_draft.increment();
        Q_EMIT edited();
    });
    connect(m_minus, &QToolButton::clicked, this, [this] {
        m_draft.decrement();
        Q_EMIT edited();
    });
    connect(m_unit, &QComboBox::activated, this, [this](int index) {
        m_draft.selectUnit(Duration::allUnits().at(index));
        Q_EMIT edited();
    });
    connect(m_per, &QComboBox::activated, this, [this](int index) {
        m_draft.selectPer(Duration::allPers().at(index));
        Q_EMIT edited();
    });
    connect(m_customUnit, &QLineEdit::textEdited, this, [this](const QString& name) {
        m_draft.setCustomUnit(name);
        Q_EMIT edited();
    });
    connect(&m_draft, &TargetDurationDraft::changed, this, &TargetDurationSection::load);
}

void TargetDurationSection::load()
{
    const TargetDuration& target = m_draft.target();
    const QSignalBlocker quiet(m_switch);
    m_switch->setChecked(m_draft.isOn());
    m_controls->setVisible(m_draft.isOn());
    m_summary->setVisible(m_draft.isOn());
    if (m_value->text() != m_draft.valueText())
        m_value->setText(m_draft.valueText());
    m_unit->setCurrentIndex(int(target.unit));
    m_per->setCurrentIndex(int(target.per));
    m_customUnit->setVisible(target.unit == DurationUnit::custom);
    if (m_customUnit->text() != target.customUnit)
        m_customUnit->setText(target.customUnit);
    m_plus->setEnabled(target.value < TargetDurationDraft::MaxValue);
    m_minus->setEnabled(target.value > TargetDurationDraft::MinValue);
    m_summary->setText(target.summary());
}

void TargetDurationSection::save()
{
    m_draft.pendingWrite().flush();
}
