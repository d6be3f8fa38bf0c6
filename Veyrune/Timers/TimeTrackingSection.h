#pragma once

#include "Veyrune/Theme/BlurView.h"

class QVBoxLayout;

// One section of the time-tracking screen: a rounded card of the thin
// material with its header in the headline font and the section's content
// below it.
class TimeTrackingSection : public BlurView
{
    Q_OBJECT

public:
    TimeTrackingSection(const QString& title, int spacing, QWidget* parent = nullptr);

    QVBoxLayout* content() const { return m_content; }

private:
    QVBoxLayout* m_content;
};
