#include "SelectedItemToolbar.h"

#include "SidebarMenus.h"
#include "Veyrune/Theme/BadgeButton.h"

#include "Veyrune/Calendar/State/CalendarFilters.h"
#include "Veyrune/MainWindow/Sidebar/State/SelectedItemToolbarModel.h"
#include "Veyrune/Theme/AnchoredMenu.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/SegmentedChoice.h"
#include "Veyrune/Theme/State/ColorNames.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QMenu>
#include <QToolButton>

#include <algorithm>

SelectedItemToolbar::SelectedItemToolbar(
    SelectedItemToolbarModel& model, SettingsMenu& settingsMenu, QWidget* parent)
    : QToolBar(parent)
    , m_model(model)
    , m_settingsMenu(settingsMenu)
{
    setObjectName(QStringLiteral("selectedItemToolbar"));
    setWindowTitle(QStringLiteral("Selected item"));
    setMovable(false);
    setIconSize(QSize(20, 20));
    connect(&model, &SelectedItemToolbarModel::changed, this, &SelectedItemToolbar::rebuild);
    rebuild();
}

namespace {

// Each action's widget name and the words a screen reader says for its button.
struct ActionNames
{
    ToolbarAction::Kind kind;
    const char* widget;
    const char* spoken;
};

constexpr ActionNames actionNames[] {
    { ToolbarAction::Kind::notes, "toolbar-notes", "Notes" },
    { ToolbarAction::Kind::files, "toolbar-files", "Files" },
    { ToolbarAction::Kind::timer, "toolbar-timer", "Timer" },
    { ToolbarAction::Kind::timeTracking, "toolbar-timeTracking", "Time Tracking" },
    { ToolbarAction::Kind::recordCompletion, "toolbar-recordCompletion", "Record Completion" },
    { ToolbarAction::Kind::remove, "toolbar-delete", "Delete" },
    { ToolbarAction::Kind::restore, "toolbar-restore", "Restore" },
    { ToolbarAction::Kind::cancel, "toolbar-cancel", "Cancel" },
    { ToolbarAction::Kind::launch, "toolbar-launch", "Launch" },
};

const ActionNames& namesOf(ToolbarAction::Kind kind)
{
    return *std::find_if(std::begin(actionNames), std::end(actionNames),
        [kind](const ActionNames& names) { return names.kind == kind; });
}

QWidget* expanding()
{
    auto* spacer = new QWidget;
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return spacer;
}

} // namespace

QString SelectedItemToolbar::nameOf(ToolbarAction::Kind kind)
{
    return QString::fromLatin1(namesOf(kind).widget);
}

QString SelectedItemToolbar::spokenName(ToolbarAction::Kind kind)
{
    return QString::fromLatin1(namesOf(kind).spoken);
}

QWidget* SelectedItemToolbar::buttonFor(const ToolbarAction& action)
{
    QToolButton* button = nullptr;
    if (action.kind == ToolbarAction::Kind::notes && action.badge > 0) {
        auto* badged = new BadgeButton(action.symbol);
        badged->setCount(action.badge);
        badged->setBadgeFrame(16, 8);
        button = badged;
    } else {
        button = new QToolButton;
        button->setAutoRaise(true);
        if (action.tint.isEmpty())
            Symbols::setInkIcon(*button, action.symbol);
        else
            Symbols::setMarkIcon(*button, action.symbol, ColorNames::colorFromName(action.tint));
    }
    button->setObjectName(nameOf(action.kind));
    const QString text = action.title.isEmpty() ? action.timeText : action.title;
    button->setText(text);
    button->setToolButtonStyle(text.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    // A tinted action's words take its colour with its symbol: Cancel Event reads red as a whole.
    if (!text.isEmpty() && !action.tint.isEmpty())
        SectionLook::setTextColor(*button, ColorNames::colorFromName(action.tint));
    // The running time is set small, beside its stop symbol, and keeps still as it counts.
    if (!action.timeText.isEmpty()) {
        TextStyle::setSize(*button, TextStyle::Size::Caption);
        TextStyle::keepDigitsOfOneWidth(*button);
    }
    button->setToolTip(action.help);
    button->setAccessibleName(action.help.isEmpty() ? spokenName(action.kind) : action.help);
    // The running time beside the stop symbol is read after the button's name.
    button->setAccessibleDescription(action.timeText);
    const ToolbarAction::Kind kind = action.kind;
    connect(button, &QToolButton::clicked, this, [this, kind] { m_model.trigger(kind); });
    return button;
}

void SelectedItemToolbar::rebuild()
{
    const ToolbarContent content = m_model.content();
    if (m_built && content == m_shown)
        return;
    m_built = true;
    m_shown = content;
    clear();
    // The actions gather at the window's trailing edge, over the detail column.
    addWidget(expanding());
    if (content.showsViewModePicker) {
        addWidget(content.foldsViewModePicker ? viewModeMenu() : viewModePicker());
        addWidget(expanding());
    }
    for (const ToolbarAction& action : content.actions)
        addWidget(buttonFor(action));
    if (content.showsCloseNotes) {
        QAction* close = addAction(QStringLiteral("Close Notes"));
        close->setObjectName(QStringLiteral("closeNotesAction"));
        connect(close, &QAction::triggered, &m_model, &SelectedItemToolbarModel::closeNotes);
    }
    if (content.showsMenu) {
        auto* gear = new QToolButton;
        gear->setObjectName(QStringLiteral("settingsMenuButton"));
        gear->setAccessibleName(QStringLiteral("Settings"));
        gear->setAutoRaise(true);
        Symbols::setInkIcon(*gear, QStringLiteral("gear"));
        gear->setToolTip(QStringLiteral("Settings"));
        connect(
            gear, &QToolButton::clicked, this, [this, gear] { AnchoredMenu::popUp(m_settingsMenu, *gear); });
        addWidget(gear);
    }
}

QWidget* SelectedItemToolbar::viewModePicker()
{
    auto* picker = new SegmentedChoice(QStringLiteral("View"));
    picker->setObjectName(QStringLiteral("calendarViewModePicker"));
    picker->setLook(SegmentedChoice::Look::capsules);
    TextStyle::setSize(*picker, TextStyle::Size::Subheadline);
    for (CalendarViewMode mode : CalendarViewModes::all()) {
        const QString label = CalendarViewModes::rawValue(mode);
        picker->addChoice(label, QStringLiteral("viewMode:") + label);
    }
    CalendarFilters& filters = m_model.calendarFilters();
    // No segment is chosen until the calendar screen has settled its mode.
    const auto follow = [picker, &filters] {
        const auto mode = filters.viewMode();
        picker->setCurrent(mode ? int(CalendarViewModes::all().indexOf(*mode)) : -1);
    };
    follow();
    connect(&filters, &CalendarFilters::viewModeChanged, picker, follow);
    connect(picker, &SegmentedChoice::chosen, picker,
        [&filters](int index) { filters.setViewMode(CalendarViewModes::all().value(index)); });
    return picker;
}

QWidget* SelectedItemToolbar::viewModeMenu()
{
    auto* button = new QToolButton;
    button->setObjectName(QStringLiteral("calendarViewModeMenu"));
    button->setAccessibleName(QStringLiteral("View"));
    button->setToolTip(QStringLiteral("View"));
    button->setAutoRaise(true);
    Symbols::setInkIcon(*button, QStringLiteral("calendar"));
    button->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(button);
    menu->setObjectName(QStringLiteral("calendarViewModeMenuItems"));
    CalendarFilters& filters = m_model.calendarFilters();
    for (CalendarViewMode mode : CalendarViewModes::all()) {
        QAction* action = menu->addAction(CalendarViewModes::rawValue(mode));
        action->setObjectName(QStringLiteral("viewModeItem:") + CalendarViewModes::rawValue(mode));
        action->setCheckable(true);
        action->setChecked(filters.viewMode() == mode);
        connect(action, &QAction::triggered, menu, [&filters, mode] { filters.setViewMode(mode); });
    }
    // The tick moves with the mode, wherever it was chosen.
    connect(menu, &QMenu::aboutToShow, menu, [menu, &filters] {
        const auto actions = menu->actions();
        for (qsizetype i = 0; i < actions.size(); ++i)
            actions[i]->setChecked(filters.viewMode() == CalendarViewModes::all().value(i));
    });
    button->setMenu(menu);
    return button;
}
