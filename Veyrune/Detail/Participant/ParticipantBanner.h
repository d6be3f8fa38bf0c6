#pragma once

#include "Veyrune/Detail/Sections/DetailSection.h"

class QLabel;
class ThemeManager;

// The card at the top of a participant's screen that says the values shown
// are the participant's own and change no one else's.
class ParticipantBanner : public DetailSection
{
    Q_OBJECT

public:
    // A shared goal's: the people symbol and the card's title over `text`,
    // all on a blue tint with a blue edge.
    static ParticipantBanner* forGoal(
        const SectionInfo& info, const QString& text, QWidget* parent = nullptr);
    // A shared habit's: a card whose symbol takes the theme's tint, a rule
    // under its title, then `text`.
    static ParticipantBanner* forHabit(
        const SectionInfo& info, const QString& text, const ThemeManager& theme, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    ParticipantBanner(const SectionInfo& info, const QString& text, bool tinted, QWidget* parent);

    // On the blue tint the secondary ink is shaded until it reads.
    void shadeWords();

    bool m_tinted;
    QLabel* m_words;
};
