#include "AppsSection.h"
#include "Veyrune/Detail/State/DetailKindRules.h"

#include "WindowPositionPreview.h"

#include "Veyrune/Detail/State/AppLinksState.h"
#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Platform/Desktop/DesktopEntry.h"
#include "Veyrune/Platform/Desktop/WindowPosition.h"
#include "Veyrune/Theme/Divider.h"
#include "Veyrune/Theme/MenuChip.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace {

QIcon applicationIcon(const QString& desktopFile)
{
    const auto entry = DesktopEntry::read(desktopFile, QString());
    const QIcon icon = entry ? QIcon::fromTheme(entry->iconName()) : QIcon();
    return icon.isNull() ? DetailIcons::icon(DetailIcons::Name::app) : icon;
}

WindowPosition::Unlisted unlistedLayoutOf(ItemKind kind)
{
    const bool fills = visitDetailRules(kind, [](auto rules) { return rules.unknownLayoutFillsDisplay; });
    return fills ? WindowPosition::Unlisted::fillsDisplay : WindowPosition::Unlisted::showsNothing;
}

} // namespace

AppsSection::AppsSection(const SectionInfo& info, AppLinksState& apps, ThemeManager& theme, QWidget* parent)
    : DetailSection(info, parent)
    , m_apps(apps)
    , m_theme(theme)
    , m_unlisted(unlistedLayoutOf(info.key.kind()))
    , m_rows(new QVBoxLayout)
    , m_empty(SectionLook::captionLabel(QStringLiteral("No apps added yet"), this))
    , m_ownerNote(SectionLook::captionLabel(QString(), this))
    , m_add(new QPushButton(QStringLiteral("Add App"), this))
    , m_previewAfterSpace(
          !visitDetailRules(info.key.kind(), [](auto rules) { return rules.appPreviewByName; }))
{
    m_empty->setObjectName(QStringLiteral("noApps"));
    m_ownerNote->setObjectName(QStringLiteral("appsOwnerNote"));
    m_ownerNote->setContentsMargins(0, 4, 0, 0);
    m_rows->setSpacing(4);
    m_empty->setContentsMargins(0, 4, 0, 4);
    bodyLayout()->addWidget(Divider::line(this));
    bodyLayout()->addLayout(m_rows);
    bodyLayout()->addWidget(m_empty);
    bodyLayout()->addWidget(m_ownerNote);
    m_addDivider = Divider::line(this);
    bodyLayout()->addWidget(m_addDivider);
    // A borderless button across the card, the filled plus and its words in its middle.
    m_add->setObjectName(QStringLiteral("addApp"));
    m_add->setFlat(true);
    m_add->setCursor(Qt::PointingHandCursor);
    m_add->setIcon(
        Symbols::tinted(QStringLiteral("plus.circle.fill"), palette().color(QPalette::WindowText)));
    m_add->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_add->setMinimumHeight(36);
    bodyLayout()->addWidget(m_add);
    connect(m_add, &QPushButton::clicked, this, &AppsSection::addRequested);
    connect(&m_apps, &AppLinksState::changed, this, &AppsSection::load);
    connect(&m_apps, &AppLinksState::failed, this, [this](const QString& message) { showMessage(message); });
}

QWidget* AppsSection::appRow(const AppRef& app)
{
    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("app_") + app.id().toString(QUuid::WithoutBraces));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(8);
    auto* icon = new QLabel(row);
    icon->setPixmap(applicationIcon(app.appPath()).pixmap(QSize(32, 32), devicePixelRatioF()));
    icon->setFixedSize(32, 32);
    layout->addWidget(icon);
    auto* name = new QLabel(app.appName(), row);
    name->setTextFormat(Qt::PlainText);
    layout->addWidget(name);
    // An owner's app is only named here: its layout is the owner's to arrange.
    if (m_apps.isViewOnly()) {
        layout->addStretch(1);
        return row;
    }
    const QString layoutValue = app.windowLayout().value_or(QStringLiteral("previous"));
    const bool previewed = app.windowLayout() && layoutValue != u"previous";
    // The preview stands by the layout button, or by the name where the kind keeps it there.
    if (m_previewAfterSpace)
        layout->addStretch(1);
    if (previewed)
        layout->addWidget(new WindowPositionPreview(layoutValue, m_unlisted, row));
    if (!m_previewAfterSpace)
        layout->addStretch(1);
    addArrangement(app, *layout, row);
    return row;
}

void AppsSection::addArrangement(const AppRef& app, QHBoxLayout& layout, QWidget* row)
{
    const QString layoutValue = app.windowLayout().value_or(QStringLiteral("previous"));
    auto* position = new MenuChip(QStringLiteral("layoutButton"), row);
    position->setText(WindowPosition::nameOf(layoutValue));
    position->setAccessibleName(QStringLiteral("Window Layout"));
    position->setAccessibleDescription(position->text());
    position->setFixedWidth(220);
    position->setLook(MenuChip::roomyPill());
    TextStyle::setSize(*position, TextStyle::Size::Title3);
    QMenu* menu = position->menu();
    menu->setObjectName(QStringLiteral("windowLayoutMenu"));
    // A menu's own title shows only in a menu bar; the heading is its first row.
    auto* heading = new QLabel(QStringLiteral("Window Layout"), menu);
    heading->setObjectName(QStringLiteral("windowLayoutHeading"));
    TextStyle::setSize(*heading, TextStyle::Size::Headline);
    heading->setContentsMargins(12, 6, 12, 12);
    auto* title = new QWidgetAction(menu);
    title->setDefaultWidget(heading);
    menu->addAction(title);
    int group = 1;
    for (const WindowPosition& choice : m_layoutChoices) {
        if (choice.group != group) {
            menu->addSeparator();
            group = choice.group;
        }
        QAction* action = menu->addAction(choice.displayName);
        action->setCheckable(true);
        action->setChecked(app.windowLayout() == choice.rawValue);
        connect(action, &QAction::triggered, this, [this, app, raw = choice.rawValue] {
            m_apps.setWindowLayout(app, raw);
            Q_EMIT edited();
        });
    }
    connect(menu, &QMenu::aboutToShow, this, [this, id = app.id()] { m_apps.toggleLayoutMenu(id); });
    connect(menu, &QMenu::aboutToHide, this, [this, id = app.id()] { m_apps.closeLayoutMenu(id); });
    layout.addWidget(position);

    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() >= 2) {
        auto* display = new QComboBox(row);
        display->setObjectName(QStringLiteral("displayPicker"));
        display->setAccessibleName(QStringLiteral("Display"));
        display->addItems(AppLinksState::displayOptions(
            int(screens.size()), int(screens.indexOf(QGuiApplication::primaryScreen()))));
        display->setCurrentIndex(app.targetMonitorIndex() ? int(*app.targetMonitorIndex()) + 1 : 0);
        connect(display, &QComboBox::activated, this, [this, app](int index) {
            m_apps.setTargetMonitor(app, index == 0 ? std::nullopt : std::optional<qint64>(index - 1));
            Q_EMIT edited();
        });
        layout.addWidget(display);
    }
    auto* remove = SectionLook::iconButton(DetailIcons::Name::remove,
        QStringLiteral("Remove ") + app.appName(), QStringLiteral("removeApp"), row);
    connect(remove, &QToolButton::clicked, this, [this, id = app.id()] {
        m_apps.remove(id);
        Q_EMIT edited();
    });
    layout.addWidget(remove);
}

void AppsSection::load()
{
    SectionLook::clearRows(*m_rows);
    const QList<AppRef> apps = m_apps.apps();
    for (const AppRef& app : apps)
        m_rows->addWidget(appRow(app));
    const bool viewOnly = m_apps.isViewOnly();
    m_empty->setVisible(apps.isEmpty() && !viewOnly);
    m_ownerNote->setVisible(viewOnly && !m_ownerNote->text().isEmpty());
    m_add->setVisible(!viewOnly);
    m_addDivider->setVisible(!viewOnly);
    // Nothing to show and nothing to do: the card stays away.
    if (viewOnly && apps.isEmpty())
        setVisible(false);
    else if (viewOnly && isHidden() && testAttribute(Qt::WA_WState_ExplicitShowHide))
        setVisible(true);
}

void AppsSection::setLayoutChoices(const QList<WindowPosition>& choices)
{
    m_layoutChoices = choices;
    load();
}

void AppsSection::setOwnerNote(const QString& text)
{
    m_ownerNote->setText(text);
    load();
}
