#include "CountedRepeatEditor.h"

#include "Veyrune/Detail/State/RepeatState.h"
#include "Veyrune/Models/DurationPer.h"
#include "Veyrune/Platform/Foundation/WholeNumber.h"
#include "Veyrune/Theme/ChipPaint.h"
#include "Veyrune/Theme/MenuChip.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/TextStyle.h"
#include "Veyrune/Theme/ToggleChip.h"
#include "Veyrune/Theme/VeyruneStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPalette>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr double DayRestWash = 0.10;

QString modeText(const QString& mode)
{
    return mode == u"timesPer" ? QStringLiteral("N times per unit") : QStringLiteral("Every N unit");
}

// The count and its two buttons on the pill the menus beside it are drawn as:
// the text colour's 6 % wash inside the program's control edge.
class CountPill : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        ChipPaint::pill(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5),
            ChipPaint::restFill(palette(), false, false, MenuChip::roomyPill().restWash.value_or(0)),
            VeyruneStyle::edge(palette(), QPalette::Window), false, palette());
    }
};

} // namespace

CountedRepeatEditor::CountedRepeatEditor(RepeatState& state, Mode mode, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_mode(std::move(mode))
    , m_count(new QLineEdit(this))
    , m_plus(SectionLook::stepButton(
          QStringLiteral("plus"), QStringLiteral("More"), QStringLiteral("repeatsPlus"), this))
    , m_minus(SectionLook::stepButton(
          QStringLiteral("minus"), QStringLiteral("Less"), QStringLiteral("repeatsMinus"), this))
    , m_modeChip(new MenuChip(QStringLiteral("repeatModeButton"), this))
    , m_per(new MenuChip(QStringLiteral("repeatsPer"), this))
    , m_weekdays(new QWidget(this))
{
    setObjectName(QStringLiteral("countedRepeatEditor"));
    m_count->setObjectName(QStringLiteral("repeatsCount"));
    m_count->setAccessibleName(QStringLiteral("Repeat count"));
    m_count->setFrame(false);
    // The count's words stand on the pill's wash, not on a field of their own.
    QPalette seeThrough = m_count->palette();
    seeThrough.setColor(QPalette::Base, Qt::transparent);
    m_count->setPalette(seeThrough);
    // The count reads at the menus' size, 32 wide, its digits at the end and 8 clear of the buttons.
    TextStyle::setSize(*m_count, TextStyle::Size::Title3);
    m_count->setFixedWidth(32);
    m_count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Each button is its 14-point symbol's frame.
    for (QToolButton* step : { m_plus, m_minus }) {
        step->setIconSize(QSize(14, 14));
        step->setFixedSize(14, 14);
    }
    m_modeChip->setAccessibleName(QStringLiteral("Repeat mode"));
    m_modeChip->menu()->setObjectName(QStringLiteral("repeatModeMenu"));
    for (const QString& choice : { QStringLiteral("every"), QStringLiteral("timesPer") }) {
        m_modeChip->menu()->addAction(modeText(choice), this, [this, choice] {
            m_mode.write(choice);
            load();
            Q_EMIT edited();
        });
    }
    m_per->setAccessibleName(QStringLiteral("Repeat period"));
    for (MenuChip* chip : { m_modeChip, m_per }) {
        TextStyle::setSize(*chip, TextStyle::Size::Title3);
        chip->setLook(MenuChip::roomyPill());
    }
    for (const DurationPer per : Duration::allPers()) {
        m_per->menu()->addAction(Duration::rawValue(per), this, [this, per] {
            RepeatRule rule = m_state.draft();
            rule.per = per;
            store(rule);
        });
    }

    auto* steps = new QVBoxLayout;
    steps->setContentsMargins(0, 0, 0, 0);
    steps->setSpacing(2);
    steps->addWidget(m_plus);
    steps->addWidget(m_minus);
    auto* countRow = new QHBoxLayout;
    countRow->setContentsMargins(0, 0, 0, 0);
    countRow->setSpacing(6);
    countRow->addStretch(1);
    auto* countPill = new CountPill(this);
    countPill->setObjectName(QStringLiteral("repeatsCountPill"));
    auto* pillRow = new QHBoxLayout(countPill);
    pillRow->setContentsMargins(12, 12, 12, 12);
    pillRow->setSpacing(4);
    pillRow->addWidget(m_count);
    pillRow->addSpacing(8);
    pillRow->addLayout(steps);
    countRow->addWidget(countPill);
    countRow->addWidget(m_modeChip);
    countRow->addWidget(m_per);

    auto* dayRow = new QHBoxLayout(m_weekdays);
    dayRow->setContentsMargins(0, 0, 0, 0);
    dayRow->setSpacing(12);
    dayRow->addWidget(SectionLook::captionLabel(QStringLiteral("Days of the week"), m_weekdays));
    dayRow->addStretch(1);
    auto* chips = new QHBoxLayout;
    chips->setSpacing(8);
    const QStringList names { QStringLiteral("Sun"), QStringLiteral("Mon"), QStringLiteral("Tue"),
        QStringLiteral("Wed"), QStringLiteral("Thu"), QStringLiteral("Fri"), QStringLiteral("Sat") };
    for (int day = 0; day < int(names.size()); ++day) {
        auto* chip = new ToggleChip(names[day], ToggleChip::Shape::circle, m_weekdays);
        chip->setObjectName(QStringLiteral("repeatsDay%1").arg(day));
        // Seven equal rounds, the short name in small type inside each.
        TextStyle::setSize(*chip, TextStyle::Size::Caption2, QFont::Medium);
        chip->setFixedSize(32, 32);
        // A chosen day is the page's ink with its letters on it, the others a
        // 10 % wash; the ring stays the program's control edge, which holds
        // its contrast in both schemes.
        chip->setChosenLook(ToggleChip::Chosen::inked);
        chip->setRestWash(DayRestWash);
        connect(chip, &ToggleChip::clicked, this, [this, day] {
            RepeatRule rule = m_state.draft();
            rule.toggleWeekday(day);
            store(rule);
        });
        chips->addWidget(chip);
        m_days.append(chip);
    }
    dayRow->addLayout(chips);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addLayout(countRow);
    column->addWidget(m_weekdays);

    connect(m_count, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (const QString kept = numbersOnly(text); kept != text)
            m_count->setText(kept);
    });
    connect(m_count, &QLineEdit::returnPressed, this, &CountedRepeatEditor::submitCount);
    connect(m_plus, &QToolButton::clicked, this, [this] { step(1); });
    connect(m_minus, &QToolButton::clicked, this, [this] { step(-1); });
    load();
}

void CountedRepeatEditor::load()
{
    const RepeatRule& rule = m_state.draft();
    if (!m_count->hasFocus())
        m_count->setText(QString::number(rule.count));
    m_modeChip->setText(modeText(m_mode.read()));
    m_per->setText(Duration::rawValue(rule.per));
    m_weekdays->setVisible(rule.per == DurationPer::week);
    for (int day = 0; day < int(m_days.size()); ++day)
        m_days[day]->setChecked(rule.weekdays.contains(day));
}

void CountedRepeatEditor::store(const RepeatRule& rule)
{
    m_state.commit(rule);
    Q_EMIT edited();
}

// A step is written two seconds after the last one, so a run of presses is one write.
void CountedRepeatEditor::step(int by)
{
    RepeatRule rule = m_state.draft();
    const qint64 next = rule.count + by;
    // A count stored outside the field's range is kept as it is: each button
    // only moves it back towards the range.
    if (by > 0 ? next > MaximumCount : next < MinimumCount)
        return;
    rule.count = next;
    m_count->setText(QString::number(next));
    m_state.edit(rule);
    Q_EMIT edited();
}

void CountedRepeatEditor::submitCount()
{
    bool read = false;
    const int typed = m_count->text().toInt(&read);
    if (!read || typed < MinimumCount || typed > MaximumCount) {
        m_count->setText(QString::number(m_state.draft().count));
        return;
    }
    RepeatRule rule = m_state.draft();
    rule.count = typed;
    store(rule);
}
