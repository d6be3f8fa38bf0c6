#include "SelectedItemToolbar.h"

#include "BadgeButton.h"
#include "SidebarMenus.h"

#include "Veyrune/MainWindow/Sidebar/State/SelectedItemToolbarModel.h"
#include "Veyrune/Theme/AnchoredMenu.h"
#include "Veyrune/Theme/State/ColorNames.h"
#include "Veyrune/Theme/Symbols.h"

#include <QToolButton>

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

QString SelectedItemToolbar::nameOf(ToolbarAction::Kind kind)
{
    switch (kind) {
    case ToolbarAction::Kind::notes:
        return QStringLiteral("toolbar-notes");
    case ToolbarAction::Kind::files:
        return QStringLiteral("toolbar-files");
    case ToolbarAction::Kind::timer:
        return QStringLiteral("toolbar-timer");
    case ToolbarAction::Kind::timeTracking:
        return QStringLiteral("toolbar-timeTracking");
    case ToolbarAction::Kind::recordCompletion:
        return QStringLiteral("toolbar-recordCompletion");
    case ToolbarAction::Kind::remove:
        return QStringLiteral("toolbar-delete");
    case ToolbarAction::Kind::restore:
        return QStringLiteral("toolbar-restore");
    case ToolbarAction::Kind::cancel:
        return QStringLiteral("toolbar-cancel");
    case ToolbarAction::Kind::launch:
        return QStringLiteral("toolbar-launch");
    }
    return {};
}

// What a symbol-only button is announced as when its action has no help text.
QString SelectedItemToolbar::spokenName(ToolbarAction::Kind kind)
{
    switch (kind) {
    case ToolbarAction::Kind::notes:
        return QStringLiteral("Notes");
    case ToolbarAction::Kind::files:
        return QStringLiteral("Files");
    case ToolbarAction::Kind::timer:
        return QStringLiteral("Timer");
    case ToolbarAction::Kind::timeTracking:
        return QStringLiteral("Time Tracking");
    case ToolbarAction::Kind::recordCompletion:
        return QStringLiteral("Record Completion");
    case ToolbarAction::Kind::remove:
        return QStringLiteral("Delete");
    case ToolbarAction::Kind::restore:
        return QStringLiteral("Restore");
    case ToolbarAction::Kind::cancel:
        return QStringLiteral("Cancel");
    case ToolbarAction::Kind::launch:
        return QStringLiteral("Launch");
    }
    return {};
}

QWidget* SelectedItemToolbar::buttonFor(const ToolbarAction& action)
{
    QToolButton* button = nullptr;
    if (action.kind == ToolbarAction::Kind::notes && action.badge > 0) {
        auto* badged = new BadgeButton(action.symbol);
        badged->setCount(action.badge);
        button = badged;
    } else {
        button = new QToolButton;
        button->setAutoRaise(true);
        button->setIcon(action.tint.isEmpty()
                ? Symbols::icon(action.symbol, palette())
                : Symbols::tinted(action.symbol, ColorNames::colorFromName(action.tint)));
    }
    button->setObjectName(nameOf(action.kind));
    const QString text = action.title.isEmpty() ? action.timeText : action.title;
    button->setText(text);
    button->setToolButtonStyle(text.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    button->setToolTip(action.help);
    button->setAccessibleName(action.help.isEmpty() ? spokenName(action.kind) : action.help);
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
    auto* spacer = new QWidget;
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    addWidget(spacer);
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
        gear->setIcon(Symbols::icon(QStringLiteral("gear"), palette()));
        gear->setToolTip(QStringLiteral("Settings"));
        connect(
            gear, &QToolButton::clicked, this, [this, gear] { AnchoredMenu::popUp(m_settingsMenu, *gear); });
        addWidget(gear);
    }
}
