#pragma once

#include "DetailSection.h"

class AppLinksState;
class DetailState;
class Prompter;
class QLabel;
class QVBoxLayout;
class ThemeManager;

// The apps card: the item's linked applications, each with its window
// position (a menu of the 24 positions and a picture of it), the display to
// open it on when there are several, and removal; "Add App" picks one of the
// installed applications.
class AppsSection : public DetailSection
{
    Q_OBJECT

public:
    AppsSection(const SectionInfo& info, AppLinksState& apps, ThemeManager& theme, QWidget* parent = nullptr);

    void load() override;

Q_SIGNALS:
    // "Add App" was pressed; the screen asks which application.
    void addRequested();

private:
    QWidget* appRow(const class AppRef& app);

    AppLinksState& m_apps;
    ThemeManager& m_theme;
    QVBoxLayout* m_rows;
    QLabel* m_empty;
};
