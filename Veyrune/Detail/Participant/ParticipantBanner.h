#pragma once

#include "Veyrune/Detail/Sections/DetailSection.h"

// The card at the top of a participant's screen that says the values shown
// are the participant's own and change no one else's.
class ParticipantBanner : public DetailSection
{
    Q_OBJECT

public:
    ParticipantBanner(const SectionInfo& info, const QString& text, QWidget* parent = nullptr);
};
