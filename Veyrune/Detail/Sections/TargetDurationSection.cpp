#include "TargetDurationSection.h"

#include "Veyrune/Theme/SectionLook.h"

#include "Veyrune/Detail/State/TargetDurationDraft.h"
#include "Veyrune/Theme/ChipPaint.h"
#include "Veyrune/Theme/MenuChip.h"
#include "Veyrune/Theme/TextCap.h"
#include "Veyrune/Theme/TextStyle.h"
#include "Veyrune/Theme/ToggleSwitch.h"
#include "Veyrune/Theme/VeyruneStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPalette>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace {

// The amount and its two buttons stand on one faint rounded patch: white at
// 6 % in the dark scheme, the text colour at 6 % in the light one, where
// white would not show.
// Or, where the box stands among roomy menu pills, on a pill of theirs.
class StepperPatch : public QWidget
{
public:
    using QWidget::QWidget;

    void setPill() { m_pill = true; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (m_pill) {
            ChipPaint::pill(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5),
                ChipPaint::restFill(palette(), false, false, MenuChip::roomyPill().restWash.value_or(0)),
                VeyruneStyle::edge(palette(), QPalette::Window), false, palette());
            return;
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(SectionLook::textTinted(*this, 0.06));
        painter.drawRoundedRect(QRectF(rect()), 6, 6);
    }

private:
    bool m_pill = false;
};

template <typename Value>
void fillMenu(MenuChip& chip, const QList<Value>& values, const std::function<void(Value)>& choose)
{
    for (const Value value : values)
        chip.menu()->addAction(Duration::rawValue(value), &chip, [choose, value] { choose(value); });
}

} // namespace

TargetDurationSection::TargetDurationSection(
    const SectionInfo& info, TargetDurationDraft& draft, QWidget* parent)
    : DetailSection(info, parent)
    , m_draft(draft)
    , m_switch(new ToggleSwitch(this))
    , m_controls(new QWidget(this))
    , m_value(new QLineEdit(m_controls))
    , m_plus(SectionLook::stepButton(
          QStringLiteral("plus"), QStringLiteral("More"), QStringLiteral("durationPlus"), m_controls))
    , m_minus(SectionLook::stepButton(
          QStringLiteral("minus"), QStringLiteral("Less"), QStringLiteral("durationMinus"), m_controls))
    , m_unit(new MenuChip(QStringLiteral("durationUnit"), m_controls))
    , m_customUnit(new QLineEdit(m_controls))
    , m_per(new MenuChip(QStringLiteral("durationPer"), m_controls))
    , m_summary(SectionLook::captionLabel(QString(), this))
{
    m_switch->setObjectName(QStringLiteral("targetDurationSwitch"));
    m_switch->setAccessibleName(QStringLiteral("Target Duration"));
    headerLayout()->addWidget(m_switch);

    m_value->setObjectName(QStringLiteral("durationValue"));
    m_value->setAccessibleName(QStringLiteral("Amount"));
    m_value->setFrame(false);
    // The amount's words stand on the box's wash, not on a field of their own.
    QPalette seeThrough = m_value->palette();
    seeThrough.setColor(QPalette::Base, Qt::transparent);
    m_value->setPalette(seeThrough);
    // The amount stands at the end of a column of 32, 8 clear of its buttons.
    m_value->setFixedWidth(32 + 8);
    m_value->setTextMargins(0, 0, 8, 0);
    m_value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TextStyle::setSize(*m_value, TextStyle::Size::Subheadline);
    // Each button is its 14-point symbol's frame.
    for (QToolButton* step : { m_plus, m_minus }) {
        step->setIconSize(QSize(14, 14));
        step->setFixedSize(14, 14);
    }
    m_unit->setAccessibleName(QStringLiteral("Unit"));
    fillMenu<DurationUnit>(*m_unit, Duration::allUnits(), [this](DurationUnit unit) {
        m_draft.selectUnit(unit);
        Q_EMIT edited();
    });
    m_customUnit->setObjectName(QStringLiteral("durationCustomUnit"));
    m_customUnit->setPlaceholderText(QStringLiteral("unit"));
    m_customUnit->setFixedWidth(80);
    m_per->setAccessibleName(QStringLiteral("Period"));
    // The unit and the period read at the third title size on roomy pills.
    for (MenuChip* chip : { m_unit, m_per }) {
        TextStyle::setSize(*chip, TextStyle::Size::Title3);
        chip->setLook(MenuChip::roomyPill());
    }
    fillMenu<DurationPer>(*m_per, Duration::allPers(), [this](DurationPer per) {
        m_draft.selectPer(per);
        Q_EMIT edited();
    });

    auto* stepper = new StepperPatch(m_controls);
    m_stepper = stepper;
    stepper->setObjectName(QStringLiteral("durationStepper"));
    auto* steps = new QVBoxLayout;
    steps->setContentsMargins(0, 0, 0, 0);
    steps->setSpacing(2);
    steps->addWidget(m_plus);
    steps->addWidget(m_minus);
    auto* patch = new QHBoxLayout(stepper);
    patch->setContentsMargins(5, 8, 16, 8);
    patch->setSpacing(0);
    patch->addWidget(m_value);
    patch->addLayout(steps);
    m_value->setParent(stepper);
    m_plus->setParent(stepper);
    m_minus->setParent(stepper);

    auto* row = new QHBoxLayout(m_controls);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(stepper);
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
    connect(m_customUnit, &QLineEdit::textEdited, this, [this](const QString& name) {
        m_draft.setCustomUnit(name);
        Q_EMIT edited();
    });
    connect(&m_draft, &TargetDurationDraft::changed, this, &TargetDurationSection::load);
}

void TargetDurationSection::stepAmountOnly()
{
    m_value->setReadOnly(true);
}

void TargetDurationSection::standOnPill()
{
    static_cast<StepperPatch*>(m_stepper)->setPill();
    // 12 round the amount and its buttons; the amount 32 wide at the menus' size, 4 from its buttons.
    m_stepper->layout()->setContentsMargins(12, 12, 12, 12);
    m_stepper->layout()->setSpacing(4);
    m_value->setFixedWidth(32);
    m_value->setTextMargins(0, 0, 0, 0);
    TextStyle::setSize(*m_value, TextStyle::Size::Title3);
    m_stepper->update();
}

void TargetDurationSection::alignToTrailingEdge()
{
    auto* row = static_cast<QHBoxLayout*>(m_controls->layout());
    delete row->takeAt(row->count() - 1);
    row->insertStretch(0, 1);
    m_summary->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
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
    // The raw word, also for a count of one.
    m_unit->setText(Duration::rawValue(target.unit));
    m_unit->updateGeometry();
    m_per->setText(Duration::rawValue(target.per));
    m_per->updateGeometry();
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
