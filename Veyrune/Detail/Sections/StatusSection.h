#pragma once

#include "DetailSection.h"

#include <QList>

class DetailState;
class QPushButton;
class StatusChoice;

// The status card: Not Started, In Progress and Complete as capsules, the
// one the stored status selects filled with its colour.
class StatusSection : public DetailSection
{
    Q_OBJECT

public:
    StatusSection(
        const SectionInfo& info, DetailState& state, StatusChoice& choice, QWidget* parent = nullptr);

    void load() override;

private:
    StatusChoice& m_choice;
    QList<QPushButton*> m_buttons;
};
