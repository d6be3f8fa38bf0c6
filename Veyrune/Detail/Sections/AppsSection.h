#pragma once

#include "DetailSection.h"
#include "WindowLayoutPopover.h"

#include "Veyrune/Platform/Desktop/WindowPosition.h"

#include <QPointer>

class AppLinksState;
class DetailState;
class Prompter;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class ThemeManager;

// The apps card: the item's linked applications, each with its window
// position (a menu of the 24 positions and a picture of it), the display to
// open it on when there are several, and removal; "Add App" picks one of the
// installed applications. Applications the item's owner manages are only
// listed, with `ownerNote` under them, and the card shows only when there
// are some.
class AppsSection : public DetailSection
{
    Q_OBJECT

public:
    AppsSection(const SectionInfo& info, AppLinksState& apps, ThemeManager& theme, QWidget* parent = nullptr);

    void load() override;
    // The line under the list when the owner manages the applications.
    void setOwnerNote(const QString& text);
    // The window layout menu's choices in their order and groups (all() unless set).
    void setLayoutChoices(const QList<WindowPosition>& choices);
    // The room above and below the lines between the layout menu's groups.
    void setLayoutDividerRoom(int room) { m_layoutRoom.dividerRoom = room; }
    // The layout preview by the layout button, after the free space, where the kind keeps it by the name.
    void standPreviewByButton();

Q_SIGNALS:
    // "Add App" was pressed; the screen asks which application.
    void addRequested();

private:
    QWidget* appRow(const class AppRef& app);
    void openLayoutChoices(const AppRef& app, QWidget& button);
    void addArrangement(const AppRef& app, QHBoxLayout& layout, QWidget* row);

    AppLinksState& m_apps;
    ThemeManager& m_theme;
    // The habit screen draws an unknown position as the whole display, the others as nothing.
    WindowPosition::Unlisted m_unlisted;
    QVBoxLayout* m_rows;
    QLabel* m_empty;
    QLabel* m_ownerNote;
    QPushButton* m_add;
    // Events and appointments show a layout's preview after the row's space, by its button.
    bool m_previewAfterSpace;
    WindowLayoutPopover::Room m_layoutRoom;
    QPointer<WindowLayoutPopover> m_layoutPopover;
    QList<WindowPosition> m_layoutChoices = WindowPosition::all();
    QWidget* m_addDivider = nullptr;
};
