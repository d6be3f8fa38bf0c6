#include "NotificationPickerSection.h"

#include "CustomTimingSheet.h"

#include "Veyrune/Detail/State/NotificationPickerState.h"
#include "Veyrune/Theme/MenuChip.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/State/VeyruneTheme.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"
#include "Veyrune/Theme/TickBox.h"
#include "Veyrune/Theme/ToggleSwitch.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace {

QLabel* mintCaption(const QString& name, QWidget* parent)
{
    QLabel* label = SectionLook::captionLabel(QString(), parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    SectionLook::setTextColor(*label, SectionLook::named(QStringLiteral("mint")));
    return label;
}

} // namespace

NotificationPickerSection::NotificationPickerSection(
    const SectionInfo& info, NotificationPickerState& picker, ThemeManager& theme, QWidget* parent)
    : DetailSection(info, parent)
    , m_picker(picker)
    , m_theme(theme)
    , m_enabled(new ToggleSwitch(this))
    , m_details(new QWidget(this))
    , m_timing(new MenuChip(QStringLiteral("reminderTiming"), m_details))
    , m_customRow(new QWidget(m_details))
    , m_customSummary(mintCaption(QStringLiteral("reminderCustom"), m_customRow))
    , m_alarm(new TickBox(QStringLiteral("Audible alarm"), m_details))
    , m_status(mintCaption(QStringLiteral("reminderStatus"), m_details))
{
    m_enabled->setObjectName(QStringLiteral("reminderEnabled"));
    m_enabled->setAccessibleName(QStringLiteral("Notifications"));
    m_enabled->setTint(SectionLook::named(QStringLiteral("gray")));
    headerLayout()->addWidget(m_enabled);

    auto* details = new QVBoxLayout(m_details);
    details->setContentsMargins(16, 0, 0, 0);
    details->setSpacing(12);
    auto* remind = new QHBoxLayout;
    // The timing row keeps a little more room above and below than the other rows.
    remind->setContentsMargins(0, 10, 0, 10);
    QLabel* remindMe = SectionLook::secondaryLabel(QStringLiteral("Remind me"), m_details);
    SectionLook::makeCaption(*remindMe);
    remind->addWidget(remindMe);
    remind->addStretch(1);
    m_timing->setAccessibleName(QStringLiteral("Remind me"));
    TextStyle::setSize(*m_timing, TextStyle::Size::Subheadline);
    m_timing->setLook(MenuChip::roomyPill());
    remind->addWidget(m_timing);
    details->addLayout(remind);

    // The timings are the desktop's own menu rather than a popover holding a
    // scrolling list: it opens at the chip, is walked with the arrow keys,
    // closes on a choice and reads to screen readers as one choice among
    // several, and every timing shows without a scroll bar.
    m_timingMenu = m_timing->menu();
    m_timingMenu->setObjectName(QStringLiteral("reminderTimingMenu"));
    m_timingMenu->setAccessibleName(QStringLiteral("Notification Timing"));
    m_timingMenu->setMinimumWidth(250);
    // A menu's own title shows only in a menu bar; the heading is its first row.
    auto* heading = new QLabel(QStringLiteral("Notification Timing"), m_timingMenu);
    heading->setObjectName(QStringLiteral("reminderTimingHeading"));
    TextStyle::setSize(*heading, TextStyle::Size::Headline);
    heading->setContentsMargins(12, 6, 12, 12);
    auto* title = new QWidgetAction(m_timingMenu);
    title->setDefaultWidget(heading);
    // Not a choice: the arrow keys pass over it.
    title->setEnabled(false);
    m_timingMenu->addAction(title);
    m_timingHeading = heading;
    inkHeading();
    // Checkable for the screen readers, one checked at a time; the current
    // one is marked by the checkmark in the theme's colour.
    for (NotificationTiming timing : Timing::allCases()) {
        QAction* action = m_timingMenu->addAction(NotificationTimingText::label(timing));
        action->setCheckable(true);
        action->setData(int(timing));
        connect(action, &QAction::triggered, this, [this, timing] {
            m_picker.setTiming(timing);
            markTiming();
            Q_EMIT edited();
        });
    }
    connect(&m_theme, &ThemeManager::themeChanged, this, &NotificationPickerSection::markTiming);

    auto* custom = new QHBoxLayout(m_customRow);
    custom->setContentsMargins(0, 0, 0, 0);
    custom->addWidget(m_customSummary, 1);
    auto* edit
        = SectionLook::flatButton(QStringLiteral("Edit"), QStringLiteral("reminderCustomEdit"), m_customRow);
    edit->setAccessibleName(QStringLiteral("Edit custom timing"));
    TextStyle::setSize(*edit, TextStyle::Size::Caption);
    custom->addWidget(edit);
    details->addWidget(m_customRow);
    m_alarm->setObjectName(QStringLiteral("reminderAlarm"));
    details->addWidget(m_alarm);
    m_status->setContentsMargins(0, 4, 0, 0);
    details->addWidget(m_status);
    bodyLayout()->addWidget(m_details);

    connect(m_enabled, &ToggleSwitch::toggled, this, [this](bool on) {
        m_picker.setEnabled(on);
        Q_EMIT edited();
    });
    connect(edit, &QToolButton::clicked, &m_picker, &NotificationPickerState::openSheet);
    connect(m_alarm, &TickBox::toggled, this, [this](bool on) {
        m_picker.setAlarm(on);
        Q_EMIT edited();
    });
    connect(&m_picker, &NotificationPickerState::changed, this, &NotificationPickerSection::load);
    connect(&m_picker, &NotificationPickerState::sheetChanged, this, &NotificationPickerSection::showSheet);
}

void NotificationPickerSection::load()
{
    const std::optional<NotificationSetting> setting = m_picker.setting();
    m_enabled->setEnabled(setting.has_value());
    const QSignalBlocker quietSwitch(m_enabled);
    m_enabled->setChecked(setting && setting->enabled);
    m_details->setVisible(setting && setting->enabled);
    if (!setting)
        return;
    m_timing->setText(NotificationTimingText::label(setting->timing));
    markTiming();
    m_customRow->setVisible(setting->timing == NotificationTiming::custom);
    m_customSummary->setText(setting->lead.summary());
    const QSignalBlocker quietAlarm(m_alarm);
    m_alarm->setChecked(setting->alarm);
    const std::optional<QString> status = m_picker.statusText();
    m_status->setText(status.value_or(QString()));
    m_status->setVisible(status.has_value());
}

void NotificationPickerSection::markTiming()
{
    const std::optional<NotificationSetting> setting = m_picker.setting();
    const QColor mark = VeyruneThemes::accentColor(m_theme.theme(), palette());
    QPixmap blank(QSize(16, 16) * devicePixelRatioF());
    blank.setDevicePixelRatio(devicePixelRatioF());
    blank.fill(Qt::transparent);
    for (QAction* action : m_timingMenu->actions()) {
        if (!action->isCheckable())
            continue;
        const bool current = setting && action->data().toInt() == int(setting->timing);
        action->setChecked(current);
        action->setIcon(current ? Symbols::tinted(QStringLiteral("checkmark"), mark) : QIcon(blank));
    }
}

void NotificationPickerSection::showSheet()
{
    if (!m_picker.isSheetOpen() || m_sheet)
        return;
    m_sheet = new CustomTimingSheet(m_picker, this);
    m_sheet->setAttribute(Qt::WA_DeleteOnClose);
    m_sheet->open();
}

void NotificationPickerSection::changeEvent(QEvent* event)
{
    DetailSection::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        inkHeading();
}

// The menu's heading is a disabled row, drawn in the text's ink all the
// same: it reads as a heading, not greyed out.
void NotificationPickerSection::inkHeading()
{
    QPalette ink = m_timingMenu->palette();
    ink.setColor(QPalette::Disabled, QPalette::WindowText, ink.color(QPalette::Active, QPalette::WindowText));
    m_timingHeading->setPalette(ink);
}
