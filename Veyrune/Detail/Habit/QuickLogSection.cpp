#include "QuickLogSection.h"

#include "AmountStepper.h"

#include "Veyrune/Detail/Habit/State/QuickLogState.h"
#include "Veyrune/Theme/ButtonLook.h"
#include "Veyrune/Theme/Divider.h"
#include "Veyrune/Theme/FocusTextBox.h"
#include "Veyrune/Theme/RotatingGlowView.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextCap.h"
#include "Veyrune/Theme/TextStyle.h"
#include "Veyrune/Theme/ToggleChip.h"
#include "Veyrune/Theme/UnstyledTextView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

struct Mood
{
    const char* color;
    const char* spoken;
};

// Moods 1 to 5.
constexpr Mood moods[] = { { "blue", "Mood 1: rainy" }, { "cyan", "Mood 2: cloudy" },
    { "mint", "Mood 3: partly sunny" }, { "orange", "Mood 4: sunny" }, { "yellow", "Mood 5: bright" } };

// Unchosen moods and outcomes rest on the same quiet wash as Log It, so the
// card's capsules read as one set.
constexpr double RestWash = 0.06;

QString outcomeColor(QuickLogNote::Action action)
{
    switch (action) {
    case QuickLogNote::Action::Skipped:
        return QStringLiteral("red");
    case QuickLogNote::Action::Slip:
        return QStringLiteral("orange");
    case QuickLogNote::Action::DidIt:
        break;
    }
    return QStringLiteral("green");
}

} // namespace

QuickLogSection::QuickLogSection(
    const SectionInfo& info, QuickLogState& quickLog, ThemeManager& theme, QWidget* parent)
    : DetailSection(info, parent)
    , m_quickLog(quickLog)
    , m_outcomeRow(new QHBoxLayout)
    , m_noteBox(new FocusTextBox(theme, QStringLiteral("Add a note..."), this))
    , m_notes(m_noteBox->editor())
    , m_value(new AmountStepper(
          QStringLiteral("quickLog"), QStringLiteral("Value"), AmountStepper::Look::plain, this))
{
    addHeaderRule();
    auto* moodRow = new QHBoxLayout;
    moodRow->setSpacing(12);
    for (qint64 mood = 1; mood <= 5; ++mood) {
        auto* button = new ToggleChip(QString(), ToggleChip::Shape::pill, this);
        button->setObjectName(QStringLiteral("mood") + QString::number(mood));
        button->setAccessibleName(QString::fromLatin1(moods[mood - 1].spoken));
        button->setSymbol(QuickLogNote::moodSymbol(mood), 22);
        button->setInsets(12, 12);
        button->setHue(SectionLook::named(QString::fromLatin1(moods[mood - 1].color)));
        button->setChosenLook(ToggleChip::Chosen::filled);
        button->setRestInk(ToggleChip::RestInk::secondary);
        button->setRestWash(RestWash);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(button, &ToggleChip::clicked, this, [this, mood] { m_quickLog.setMood(mood); });
        m_moods.append(button);
        moodRow->addWidget(button, 1);
    }
    bodyLayout()->addLayout(moodRow);

    m_outcomeRow->setSpacing(12);
    bodyLayout()->addWidget(Divider::line(this));
    bodyLayout()->addLayout(m_outcomeRow);

    // The note sits 12 inside a rounded box of its own, which darkens and
    // glows while the note has the focus and the in-focus effects are on.
    m_noteBox->setObjectName(QStringLiteral("quickLogNoteBox"));
    m_notes->setObjectName(QStringLiteral("quickLogNotes"));
    m_notes->setAccessibleName(QStringLiteral("Quick log note"));
    // A long note scrolls in its box, and the bar says there is more of it.
    m_notes->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_notes->setMinimumHeight(80);
    m_notes->setMaximumHeight(120);
    connect(
        m_notes, &QPlainTextEdit::textChanged, this, [this] { m_quickLog.setNotes(m_notes->toPlainText()); });
    m_noteBox->glow()->setObjectName(QStringLiteral("quickLogNoteGlow"));
    bodyLayout()->addWidget(Divider::line(this));
    bodyLayout()->addWidget(m_noteBox);
    bodyLayout()->addWidget(&TextCap::hold(*m_notes, QLatin1StringView("notes")).note());

    auto* saveRow = new QHBoxLayout;
    saveRow->setSpacing(12);
    QLabel* valueLabel = SectionLook::secondaryLabel(QStringLiteral("Value:"), this);
    valueLabel->setObjectName(QStringLiteral("quickLogValueLabel"));
    TextStyle::setSize(*valueLabel, TextStyle::Size::Subheadline);
    // The value's words stand closer to its stepper than the stepper to Log It.
    auto* valueRow = new QHBoxLayout;
    valueRow->setSpacing(8);
    valueRow->addWidget(valueLabel);
    connect(m_value, &AmountStepper::stepped, &m_quickLog, &QuickLogState::stepValue);
    valueRow->addWidget(m_value);
    saveRow->addLayout(valueRow);
    auto* logIt = SectionLook::capsuleButton(QStringLiteral("Log It"), QStringLiteral("logIt"), this);
    logIt->setIcon(Symbols::icon(QStringLiteral("plus.circle.fill"), palette()));
    // A quiet capsule across the row, its words 16 in from its ends and 8 from its top and bottom.
    ButtonLook::setCard(*logIt, ButtonLook::Shape::capsule);
    ButtonLook::setCardWash(*logIt, RestWash);
    ButtonLook::setPadding(*logIt, QMargins(16, 8, 16, 8));
    connect(logIt, &QPushButton::clicked, this, [this] {
        if (m_quickLog.logIt())
            Q_EMIT edited();
    });
    saveRow->addWidget(logIt, 1);
    bodyLayout()->addWidget(Divider::line(this));
    bodyLayout()->addLayout(saveRow);

    connect(&m_quickLog, &QuickLogState::changed, this, &QuickLogSection::load);
}

void QuickLogSection::buildOutcomes()
{
    const QList<QuickLogNote::Action> offered = m_quickLog.offeredActions();
    if (m_outcomes.size() == offered.size())
        return;
    for (ToggleChip* button : std::as_const(m_outcomes))
        button->deleteLater();
    m_outcomes.clear();
    for (const QuickLogNote::Action action : offered) {
        auto* button = new ToggleChip(QuickLogNote::title(action), ToggleChip::Shape::pill, this);
        button->setObjectName(QStringLiteral("outcome_") + QuickLogNote::keyword(action));
        button->setSymbol(QuickLogNote::symbol(action));
        button->setInsets(12, 8);
        button->setHue(SectionLook::named(outcomeColor(action)));
        button->setChosenLook(ToggleChip::Chosen::filled);
        button->setRestWash(RestWash);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(button, &ToggleChip::clicked, this, [this, action] { m_quickLog.setAction(action); });
        m_outcomes.append(button);
        m_outcomeRow->addWidget(button, 1);
    }
}

void QuickLogSection::load()
{
    for (int i = 0; i < m_moods.size(); ++i)
        m_moods[i]->setChecked(m_quickLog.mood() == i + 1);
    buildOutcomes();
    const QList<QuickLogNote::Action> offered = m_quickLog.offeredActions();
    for (int i = 0; i < m_outcomes.size(); ++i)
        m_outcomes[i]->setChecked(offered[i] == m_quickLog.action());
    if (m_notes->toPlainText() != m_quickLog.notes())
        m_notes->setPlainText(m_quickLog.notes());
    m_value->setValue(m_quickLog.value());
}
