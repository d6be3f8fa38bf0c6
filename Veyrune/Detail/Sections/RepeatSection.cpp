#include "RepeatSection.h"
#include "Veyrune/Detail/State/DetailKindRules.h"

#include "Veyrune/Theme/SectionLook.h"

#include "Veyrune/Detail/Sections/CountedRepeatEditor.h"
#include "Veyrune/Detail/Sections/RecurrencePatternPicker.h"
#include "Veyrune/Detail/State/RepeatState.h"
#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Theme/ToggleSwitch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <utility>

RepeatSection::RepeatSection(const SectionInfo& info, RepeatState& state, QWidget* parent)
    : DetailSection(info, parent)
    , m_state(state)
    , m_switch(new ToggleSwitch(this))
    , m_summary(SectionLook::captionLabel(QString(), this))
    , m_showsSummary(visitDetailRules(info.key.kind(), [](auto rules) { return rules.repeatSummaryShown; }))
    , m_wording(visitFamily(info.key.kind(), [](auto family) { return decltype(family)::dated; })
              ? RepeatRule::Wording::dated
              : RepeatRule::Wording::item)
{
    m_switch->setObjectName(QStringLiteral("repeatsSwitch"));
    m_switch->setAccessibleName(QStringLiteral("Repeats"));
    if (visitDetailRules(info.key.kind(), [](auto rules) { return rules.grayRepeatSwitch; }))
        m_switch->setTint(SectionLook::named(QStringLiteral("gray")));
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

void RepeatSection::offerModes(Modes modes)
{
    m_modes = std::move(modes);
    // A rule already on made the full editor as the card loaded.
    delete std::exchange(m_picker, nullptr);
    // The count, its reading, the period and the weekdays stand in place of the full editor.
    m_counted = new CountedRepeatEditor(m_state, m_modes, this);
    bodyLayout()->insertWidget(bodyLayout()->indexOf(m_summary), m_counted);
    // A new reading changes only the words under the card.
    connect(m_counted, &CountedRepeatEditor::edited, this, [this] {
        load();
        Q_EMIT edited();
    });
    load();
}

void RepeatSection::load()
{
    const RepeatRule& draft = m_state.draft();
    const QSignalBlocker quiet(m_switch);
    m_switch->setChecked(draft.enabled);
    m_summary->setVisible(m_showsSummary && draft.enabled);
    const bool timesPer = m_modes.read && m_modes.read() == u"timesPer";
    // Where the card offers the two modes, both readings name the days alike.
    m_summary->setText(timesPer ? draft.timesPerSummary()
            : m_modes.read      ? draft.everySummary()
                                : draft.summary(m_wording));
    if (m_counted) {
        m_counted->setVisible(draft.enabled);
        m_counted->load();
        return;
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
