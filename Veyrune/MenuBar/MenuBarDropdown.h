#pragma once

#include "Veyrune/MenuBar/State/CurrentEntity.h"
#include "Veyrune/Theme/Prompter.h"

#include <QCoro/QCoroTask>
#include <QTimer>
#include <QWidget>

class MenuBarState;
class QLabel;
class QLineEdit;
class QToolButton;
class QVBoxLayout;

// What to work on now, 340 wide: the card of the item whose block covers
// now (its symbol and title, four buttons that open it at a section, one
// action area — the timer, "Mark as Complete", the unit count or the
// question after a stop — and Show, Edit, Quit), or, with nothing scheduled,
// "Make Me Productive" with Show and Quit. The clock is looked at once a
// second while shown, so a block that ends or begins changes the card.
// Failures are said under the action area.
class MenuBarDropdown : public QWidget
{
    Q_OBJECT

public:
    MenuBarDropdown(MenuBarState& state, Prompter& prompter, bool glass, QWidget* parent = nullptr);

    // The entity shown; none in the empty state.
    const std::optional<CurrentEntity>& shownEntity() const { return m_shown; }
    QString errorText() const;
    // The keys go to the card's first control; a card built anew while one of
    // its controls holds the focus hands it on the same way.
    void focusFirstControl();
    // Fills the free time before the next commitment with the best fitting
    // goal or task, or asks what to move when nothing fits.
    QCoro::Task<void> makeMeProductive();
    // What is asked when no goal or task fits the free minutes.
    static Prompter::Question noFitQuestion(qint64 minutes);

Q_SIGNALS:
    void showMainWindowRequested();
    void quitRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void rebuild();
    void refreshIfMoved();
    // What the card must show: the item (a new one, or its title, tracking
    // or unit changed), the question after a stop, or the timer starting or
    // stopping rebuild it; a tick only moves the time.
    struct Shown
    {
        std::optional<CurrentEntity> entity;
        bool confirmation = false;
        bool running = false;

        bool operator==(const Shown&) const = default;
    };
    Shown signature() const;
    QWidget* card(const CurrentEntity& entity);
    QWidget* emptyState();
    QWidget* actionArea(const CurrentEntity& entity);
    QWidget* timerButton(const CurrentEntity& entity);
    QWidget* inlineConfirmation(const CurrentEntity& entity);
    QWidget* customUnitInput(const CurrentEntity& entity);
    QWidget* notTracked(const CurrentEntity& entity);
    QWidget* appRow(const std::optional<CurrentEntity>& entity);
    QToolButton* symbolButton(
        const QString& name, const QString& symbolName, const QColor& hue, QLabel* words, QWidget* area);
    QToolButton* circleButton(
        const QString& name, const QString& symbol, const QColor& colour, int diameter, int symbolSize);
    void say(const QString& error);

    MenuBarState& m_state;
    Prompter& m_prompter;
    bool m_glass;
    QVBoxLayout* m_layout;
    QWidget* m_content = nullptr;
    QLabel* m_error = nullptr;
    QLabel* m_workTime = nullptr;
    std::optional<CurrentEntity> m_shown;
    Shown m_signature;
    QTimer m_clock;
};
