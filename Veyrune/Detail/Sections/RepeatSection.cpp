#include "RepeatSection.h"

#include "Veyrune/Theme/SectionLook.h"

#include "Veyrune/Detail/Sections/RecurrencePatternPicker.h"
#include "Veyrune/Detail/State/RepeatState.h"
#include "Veyrune/Theme/ToggleSwitch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

RepeatSection::RepeatSection(const SectionInfo& info, RepeatState& state, QWidget* parent)
    : DetailSection(info, parent)
    , m_state(state)
    , m_switch(new ToggleSwitch(this))
    , m_summary(SectionLook::captionLabel(QString(), this))
    , m_showsSummary(info.key.kind() != ItemKind::reminder)
{
    m_switch->setObjectName(QStringLiteral("repeatsSwitch"));
    m_switch->setAccessibleName(QStringLiteral("Repeats"));
    headerLayout()->addWidget(m_switch);
    m_summary->setObjectName(QStringLiteral("repeatsSummary"));
    SectionLook::setTextColor(*m_summary, SectionLook::named(QStringLiteral("mint")));
    bodyLayout()->addWidget(m_summary);

    connect(m_switch, &ToggleSwitch::toggled, this, [this](bool on) {
        m_state.setEnabled(on);
        Q_EMIT edited();
    });
    connect(&m_state, &RepeatState::changed, this, &RepeatSection::load);
}

// The editor is made when repeating is first switched on: most items never
// repeat, and its day and month grids are the card's heaviest part.
RecurrencePatternPicker& RepeatSection::picker()
{
    if (!m_picker) {
        m_picker = new RecurrencePatternPicker(this);
        m_picker->setObjectName(QStringLiteral("repeatsEditor"));
        bodyLayout()->insertWidget(bodyLayout()->indexOf(m_summary), m_picker);
        connect(m_picker, &RecurrencePatternPicker::edited, this, [this] {
            m_state.edit(m_picker->rule());
            Q_EMIT edited();
        });
    }
    return *m_picker;
}

namespace {

QString modeText(const QString& mode)
{
    return mode == u"timesPer" ? QStringLiteral("N times per unit") : QStringLiteral("Every N unit");
}

} // namespace

void RepeatSection::offerModes(Modes modes)
{
    m_modes = std::move(modes);
    m_modeButton = SectionLook::flatButton(QString(), QStringLiteral("repeatModeButton"), this);
    m_modeButton->setAccessibleName(QStringLiteral("Repeat mode"));
    m_modeButton->setPopupMode(QToolButton::InstantPopup);
    SectionLook::hideMenuIndicator(*m_modeButton);
    auto* menu = new QMenu(m_modeButton);
    menu->setObjectName(QStringLiteral("repeatModeMenu"));
    for (const QString& mode : { QStringLiteral("every"), QStringLiteral("timesPer") }) {
        connect(menu->addAction(modeText(mode)), &QAction::triggered, this, [this, mode] {
            m_modes.write(mode);
            load();
            Q_EMIT edited();
        });
    }
    m_modeButton->setMenu(menu);
    bodyLayout()->insertWidget(0, m_modeButton, 0, Qt::AlignLeft);
    load();
}

void RepeatSection::load()
{
    const RepeatRule& draft = m_state.draft();
    const QSignalBlocker quiet(m_switch);
    m_switch->setChecked(draft.enabled);
    m_summary->setVisible(m_showsSummary && draft.enabled);
    const bool timesPer = m_modes.read && m_modes.read() == u"timesPer";
    m_summary->setText(timesPer ? draft.timesPerSummary() : draft.summary());
    if (m_modeButton) {
        m_modeButton->setVisible(draft.enabled);
        m_modeButton->setText(modeText(m_modes.read()) + QStringLiteral(" ▾"));
    }
    if (!draft.enabled) {
        if (m_picker)
            m_picker->hide();
        return;
    }
    RecurrencePatternPicker& editor = picker();
    if (editor.rule() != draft)
        editor.setRule(draft);
    editor.show();
}

void RepeatSection::save()
{
    m_state.pendingWrite().flush();
}
