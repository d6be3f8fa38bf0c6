#include "AppsSection.h"
#include "Veyrune/Detail/State/DetailKindRules.h"

#include "WindowLayoutPopover.h"
#include "WindowPositionPreview.h"

#include "Veyrune/Detail/State/AppLinksState.h"
#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Platform/Desktop/DesktopEntry.h"
#include "Veyrune/Platform/Desktop/WindowPosition.h"
#include "Veyrune/Theme/Divider.h"
#include "Veyrune/Theme/MenuChip.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/State/VeyruneTheme.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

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
    , m_layoutRoom(visitDetailRules(info.key.kind(), [](auto rules) { return rules.roomyLayoutMenu; })
              ? WindowLayoutPopover::roomy()
              : WindowLayoutPopover::Room {})
{
    // Every kind's apps card stands its header, dividers, rows and button 8 apart.
    setSpacing(8);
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
    // The choices open in a popover of their own, made when asked for.
    position->setMenu(nullptr);
    position->setOpen(m_apps.isLayoutMenuOpen(app.id()));
    connect(
        position, &QToolButton::clicked, this, [this, app, position] { openLayoutChoices(app, *position); });
    layout.addWidget(position);

    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() >= 2) {
        auto* display = new QComboBox(row);
        display->setObjectName(QStringLiteral("displayPicker"));
        display->setAccessibleName(QStringLiteral("Display"));
        TextStyle::setSize(*display, TextStyle::Size::Caption);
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

void AppsSection::openLayoutChoices(const AppRef& app, QWidget& button)
{
    const QColor tint
        = ReadableColor::mark(VeyruneThemes::accentColor(m_theme.theme(), palette()), palette());
    // Made anew for each opening, with the choice as it stands; the last one goes.
    delete m_layoutPopover;
    auto* choices = new WindowLayoutPopover(m_layoutChoices, app.windowLayout(), tint, m_layoutRoom, this);
    m_layoutPopover = choices;
    connect(choices, &WindowLayoutPopover::picked, this, [this, app](const QString& raw) {
        m_apps.setWindowLayout(app, raw);
        Q_EMIT edited();
    });
    // Opening and closing rebuild the rows, the button among them: its
    // successor reads from the state whether the choices are open.
    connect(choices, &Popover::closed, this, [this, id = app.id()] { m_apps.closeLayoutMenu(id); });
    choices->openBelow(&button);
    m_apps.toggleLayoutMenu(app.id());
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

void AppsSection::standPreviewByButton()
{
    m_previewAfterSpace = true;
    load();
}

void AppsSection::setOwnerNote(const QString& text)
{
    m_ownerNote->setText(text);
    load();
}
