#include "RepeatSection.h"

#include "Veyrune/Theme/SectionLook.h"

#include "Veyrune/Detail/Sections/RecurrencePatternPicker.h"
#include "Veyrune/Detail/State/RepeatState.h"
#include "Veyrune/Theme/ToggleSwitch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

RepeatSection::RepeatSection(const SectionInfo& info, RepeatState& state, QWidget* parent)
    : DetailSection(info, parent)
    , m_state(state)
    , m_switch(new ToggleSwitch(this))
    , m_summary(SectionLook::captionLabel(QString(), this))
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
            m_state.edit(m_picker->choice());
            Q_EMIT edited();
        });
    }
    return *m_picker;
}

void RepeatSection::load()
{
    const RepeatDraft& draft = m_state.draft();
    const QSignalBlocker quiet(m_switch);
    m_switch->setChecked(draft.enabled);
    m_summary->setVisible(draft.enabled);
    m_summary->setText(draft.summary());
    if (!draft.enabled) {
        if (m_picker)
            m_picker->hide();
        return;
    }
    RecurrencePatternPicker& editor = picker();
    if (editor.choice() != draft.choice())
        editor.setChoice(draft.choice());
    editor.show();
}

void RepeatSection::save()
{
    m_state.pendingWrite().flush();
}
