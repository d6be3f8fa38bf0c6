#include "KindRows.h"

#include "ReminderRows.h"
#include "SheetRows.h"

#include "Veyrune/MainWindow/State/Creation.h"
#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Theme/DateTimeMenuField.h"
#include "Veyrune/Theme/SegmentedChoice.h"
#include "Veyrune/Theme/State/DateQuickPicks.h"
#include "Veyrune/Theme/State/ThemeColors.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QLabel* caption(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    TextStyle::setSize(*label, TextStyle::Size::Caption);
    TextStyle::setColor(*label, TextStyle::Color::Secondary);
    label->setBuddy(buddy);
    return label;
}

// "Starts" and "Ends" side by side. A start the user picks moves an end that
// no longer follows it; an end before the start keeps the sheet from
// creating, with a line saying why.
class AppointmentDates : public SheetRows
{
public:
    AppointmentDates(Creation& creation, ThemeManager& theme)
        : m_creation(creation)
        , m_start(new DateTimeMenuField(theme, QStringLiteral("Starts"), this))
        , m_end(new DateTimeMenuField(theme, QStringLiteral("Ends"), this))
        , m_endProblem(new QLabel(QStringLiteral("The end is before the start."), this))
    {
        m_start->setObjectName(QStringLiteral("newStartDate"));
        m_end->setObjectName(QStringLiteral("newEndDate"));
        m_endProblem->setObjectName(QStringLiteral("endBeforeStart"));
        m_endProblem->setWordWrap(true);
        TextStyle::setSize(*m_endProblem, TextStyle::Size::Caption);
        TextStyle::setColor(*m_endProblem, TextStyle::Color::Error);

        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(12);
        auto* starts = new QVBoxLayout;
        starts->setSpacing(8);
        starts->addWidget(caption(QStringLiteral("&Starts"), m_start, this));
        starts->addWidget(m_start);
        starts->addStretch(1);
        auto* ends = new QVBoxLayout;
        ends->setSpacing(8);
        ends->addWidget(caption(QStringLiteral("&Ends"), m_end, this));
        ends->addWidget(m_end);
        ends->addWidget(m_endProblem);
        row->addLayout(starts);
        row->addLayout(ends);
        row->addStretch(1);

        connect(m_start, &DateTimeMenuField::dateEdited, this,
            [this](const QDateTime& date) { change([&] { m_creation.chooseStart(date); }); });
        connect(m_start, &DateTimeMenuField::todayChosen, this,
            [this] { change([&] { m_creation.chooseStart(DateQuickPicks::today(Clock::now())); }); });
        connect(m_start, &DateTimeMenuField::tomorrowChosen, this,
            [this] { change([&] { m_creation.chooseStart(DateQuickPicks::tomorrow(Clock::now())); }); });
        connect(m_end, &DateTimeMenuField::dateEdited, this,
            [this](const QDateTime& date) { change([&] { m_creation.chooseEnd(date); }); });
        connect(m_end, &DateTimeMenuField::todayChosen, this,
            [this] { change([&] { m_creation.chooseEnd(DateQuickPicks::today(Clock::now())); }); });
        connect(m_end, &DateTimeMenuField::tomorrowChosen, this,
            [this] { change([&] { m_creation.chooseEnd(DateQuickPicks::tomorrow(Clock::now())); }); });
        display();
    }

private:
    template <typename Edit>
    void change(Edit edit)
    {
        edit();
        display();
        Q_EMIT edited();
    }

    void display()
    {
        m_start->setDate(m_creation.shownStart());
        m_end->setDate(m_creation.shownEnd());
        m_endProblem->setVisible(m_creation.endsBeforeStart());
    }

    Creation& m_creation;
    DateTimeMenuField* m_start;
    DateTimeMenuField* m_end;
    QLabel* m_endProblem;
};

// "Positive" or "Negative", and a line that says what the choice means.
class HabitTypeRows : public SheetRows
{
public:
    HabitTypeRows(Creation& creation)
        : m_creation(creation)
        , m_type(new SegmentedChoice(QStringLiteral("Type"), this))
        , m_symbol(new QLabel(this))
        , m_meaning(new QLabel(this))
    {
        m_type->setObjectName(QStringLiteral("habitType"));
        m_type->setChoiceSymbol(
            m_type->addChoice(QStringLiteral("Positive"), QStringLiteral("habitPositive")),
            QStringLiteral("arrow.up.circle"));
        m_type->setChoiceSymbol(
            m_type->addChoice(QStringLiteral("Negative"), QStringLiteral("habitNegative")),
            QStringLiteral("arrow.down.circle"));
        m_type->setStretched(true);
        m_meaning->setObjectName(QStringLiteral("habitTypeMeaning"));
        TextStyle::setSize(*m_meaning, TextStyle::Size::Caption);
        TextStyle::setColor(*m_meaning, TextStyle::Color::Secondary);

        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(16);
        auto* title = new QLabel(QStringLiteral("Habit Type"), this);
        TextStyle::setSize(*title, TextStyle::Size::Headline);
        column->addWidget(title);
        column->addWidget(m_type);
        auto* explanation = new QHBoxLayout;
        explanation->setSpacing(8);
        explanation->addWidget(m_symbol);
        explanation->addWidget(m_meaning, 1);
        column->addLayout(explanation);

        connect(m_type, &SegmentedChoice::chosen, this, [this](int index) {
            m_creation.entry().habitType = index == 1 ? HabitType::negative : HabitType::positive;
            display();
            Q_EMIT edited();
        });
        display();
    }

private:
    void display()
    {
        const bool negative = m_creation.entry().habitType == HabitType::negative;
        m_type->setCurrent(negative ? 1 : 0);
        const QColor tint = ThemeColors::mark(
            negative ? ThemeColors::Role::Warning : ThemeColors::Role::Success, palette());
        m_symbol->setPixmap(Symbols::pixmap(
            negative ? QStringLiteral("arrow.down.circle.fill") : QStringLiteral("arrow.up.circle.fill"),
            QSize(16, 16), tint, devicePixelRatioF()));
        m_meaning->setText(negative ? QStringLiteral("Reduce or eliminate a negative habit")
                                    : QStringLiteral("Build and track a positive habit"));
    }

    Creation& m_creation;
    SegmentedChoice* m_type;
    QLabel* m_symbol;
    QLabel* m_meaning;
};

// A kind's own rows; none unless named here.
template <typename Family>
SheetRows* rowsOf(Creation&, ThemeManager&)
{
    return nullptr;
}

template <>
SheetRows* rowsOf<ItemFamily<ItemKind::appointment>>(Creation& creation, ThemeManager& theme)
{
    return new AppointmentDates(creation, theme);
}

template <>
SheetRows* rowsOf<ItemFamily<ItemKind::habit>>(Creation& creation, ThemeManager&)
{
    return new HabitTypeRows(creation);
}

template <>
SheetRows* rowsOf<ItemFamily<ItemKind::reminder>>(Creation& creation, ThemeManager& theme)
{
    return new ReminderRows(creation, theme);
}

} // namespace

namespace KindRows {

SheetRows* make(ItemKind kind, Creation& creation, ThemeManager& theme)
{
    return visitFamily(kind, [&](auto family) { return rowsOf<decltype(family)>(creation, theme); });
}

} // namespace KindRows
