#include "ShortcutSection.h"
#include "Veyrune/Detail/State/DetailKindRules.h"

#include "FocusEntryRow.h"

#include "Veyrune/Detail/State/ShortcutLink.h"
#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Theme/Divider.h"
#include "Veyrune/Theme/FocusAwareButton.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/TextCap.h"
#include "Veyrune/Theme/TextStyle.h"
#include "Veyrune/Theme/ToggleSwitch.h"
#include "Veyrune/Theme/UnstyledTextField.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>

ShortcutSection::ShortcutSection(const SectionInfo& info, ShortcutLink& shortcut, LaunchApprovals& approvals,
    ThemeManager& theme, QWidget* parent)
    : DetailSection(info, parent)
    , m_shortcut(shortcut)
    , m_approvals(approvals)
    , m_current(new QWidget(this))
    , m_name(new QLabel(m_current))
    , m_enabled(new ToggleSwitch(m_current))
    , m_none(SectionLook::captionLabel(QStringLiteral("No shortcut configured"), this))
    , m_entry(new FocusEntryRow(theme, QStringLiteral("Shortcut name"), QStringLiteral("shortcutName"), this))
    , m_testRule(Divider::upright(m_entry, 22))
    , m_test(m_entry->makeButton(QStringLiteral("Test"), QStringLiteral("shortcutTest")))
{
    // The card's rows, its title's included, stand 8 apart.
    setSpacing(8);
    const bool washed = visitDetailRules(info.key.kind(), [](auto rules) { return rules.shortcutRowWashed; });
    m_entry->setLook(
        washed ? FocusEntryRow::Look::washedShortcutName() : FocusEntryRow::Look::shortcutName());
    auto* current = new QHBoxLayout(m_current);
    current->setContentsMargins(0, 4, 0, 4);
    current->setSpacing(8);
    QLabel* link = SectionLook::iconLabel(DetailIcons::Name::link, m_current);
    link->setFixedSize(32, 32);
    current->addWidget(link);
    m_name->setObjectName(QStringLiteral("shortcutCurrent"));
    m_name->setTextFormat(Qt::PlainText);
    current->addWidget(m_name, 1);
    m_enabled->setObjectName(QStringLiteral("shortcutEnabled"));
    m_enabled->setAccessibleName(QStringLiteral("Run the shortcut"));
    // A quiet gray when on: the switch only says whether the timer runs the shortcut.
    m_enabled->setTint(SectionLook::named(QStringLiteral("gray")));
    current->addWidget(m_enabled);
    auto* remove = SectionLook::deleteButton(
        QStringLiteral("Remove the shortcut"), QStringLiteral("shortcutRemove"), m_current);
    current->addWidget(remove);
    QFrame* titleRule = Divider::line(this);
    titleRule->setObjectName(QStringLiteral("shortcutTitleRule"));
    bodyLayout()->addWidget(titleRule);
    bodyLayout()->addWidget(m_current);
    m_none->setObjectName(QStringLiteral("noShortcut"));
    m_none->setContentsMargins(0, 4, 0, 4);
    bodyLayout()->addWidget(m_none);
    bodyLayout()->addWidget(Divider::line(this));
    m_testRule->setObjectName(QStringLiteral("shortcutTestRule"));
    m_entry->addTrailing(m_testRule);
    // Test keeps 3 of its own before it, beyond the row's 8 after the rule.
    m_testGap = m_entry->addTrailingGap(3);
    m_entry->addTrailing(m_test);
    bodyLayout()->addWidget(m_entry);
    bodyLayout()->addWidget(&TextCap::hold(*m_entry->field(), QLatin1StringView("shortcut_name")).note());
    if (visitDetailRules(info.key.kind(), [](auto rules) { return rules.explainsShortcuts; })) {
        auto* hint = SectionLook::captionLabel(
            QStringLiteral("Create a shortcut in the Shortcuts app, then enter its exact name here"), this);
        hint->setObjectName(QStringLiteral("shortcutHint"));
        TextStyle::setSize(*hint, TextStyle::Size::Caption2);
        bodyLayout()->addWidget(hint);
    }

    connect(m_entry->field(), &UnstyledTextField::boundTextChanged, this, [this](const QString& text) {
        m_shortcut.setName(text);
        Q_EMIT edited();
    });
    connect(m_enabled, &ToggleSwitch::toggled, this, [this](bool on) {
        m_shortcut.setEnabled(on);
        Q_EMIT edited();
    });
    connect(remove, &QToolButton::clicked, this, [this] {
        m_shortcut.remove();
        Q_EMIT edited();
    });
    connect(m_test, &QAbstractButton::clicked, this, [this] {
        QPointer<ShortcutSection> self(this);
        [](QPointer<ShortcutSection> self) -> QCoro::Task<void> {
            const bool ran = co_await self->m_shortcut.test(self->m_approvals);
            if (self)
                self->showMessage(
                    ran ? std::nullopt : std::optional(QStringLiteral("The shortcut did not run.")));
        }(self);
    });
    connect(&m_shortcut, &ShortcutLink::changed, this, &ShortcutSection::load);
}

void ShortcutSection::setNameLook(const FocusEntryRow::Look& look)
{
    m_entry->setLook(look);
}

void ShortcutSection::standTestApart()
{
    m_testApart = true;
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    bodyLayout()->insertLayout(bodyLayout()->indexOf(m_entry), row);
    bodyLayout()->removeWidget(m_entry);
    // Taken out of the name's box, which still gives it its look; its room there goes with it.
    m_entry->layout()->removeItem(m_testGap);
    delete m_testGap;
    m_testGap = nullptr;
    m_test->setParent(this);
    row->addWidget(m_entry, 1);
    row->addWidget(m_test);
    load();
}

void ShortcutSection::useSystemSwitch()
{
    m_enabled->setTint(QColor());
}

void ShortcutSection::load()
{
    const std::optional<QString> name = m_shortcut.name();
    const bool has = name && !name->isEmpty();
    m_current->setVisible(has);
    m_none->setVisible(!has);
    m_testRule->setVisible(has && !m_testApart);
    m_test->setVisible(has);
    m_name->setText(name.value_or(QString()));
    const QSignalBlocker quiet(m_enabled);
    m_enabled->setChecked(m_shortcut.isEnabled());
    m_entry->field()->setBoundText(name.value_or(QString()));
}
