#include "StatusSection.h"

#include "Veyrune/Theme/SectionLook.h"

#include "Veyrune/Detail/State/DetailState.h"
#include "Veyrune/Detail/State/StatusChoice.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/StatusSelectionGlow.h"

#include <QHBoxLayout>
#include <QPushButton>

StatusSection::StatusSection(
    const SectionInfo& info, DetailState& state, StatusChoice& choice, ThemeManager& theme, QWidget* parent)
    : DetailSection(info, parent)
    , m_choice(choice)
    , m_theme(theme)
    , m_glow(new StatusSelectionGlow(this))
{
    m_glow->setObjectName(QStringLiteral("statusSelectionGlow"));
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    for (const StatusChoice::Option& option : StatusChoice::options()) {
        auto* button = new QPushButton(option.label, this);
        button->setObjectName(QStringLiteral("status_") + option.rawValue);
        button->setCheckable(true);
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &QPushButton::clicked, this, [this, raw = option.rawValue] {
            m_choice.select(raw);
            load();
            Q_EMIT edited();
        });
        m_buttons.append(button);
        row->addWidget(button);
    }
    row->addStretch(1);
    headerLayout()->addLayout(row);
    connect(&state, &DetailState::itemWritten, this, &StatusSection::load);
    connect(&m_theme, &ThemeManager::focusEffectChanged, this, &StatusSection::load);
}

void StatusSection::load()
{
    const std::optional<QString> selected = m_choice.selected();
    const QList<StatusChoice::Option>& options = StatusChoice::options();
    QPushButton* glowing = nullptr;
    for (int i = 0; i < m_buttons.size(); ++i) {
        const bool on = selected == options[i].rawValue;
        if (on && m_theme.inFocusEnabled()) {
            glowing = m_buttons[i];
            m_glow->setColor(SectionLook::named(options[i].colorName));
        }
        m_buttons[i]->setChecked(on);
        const QColor fill
            = on ? SectionLook::named(options[i].colorName) : SectionLook::textTinted(*this, 0.08);
        const QColor text = on && options[i].rawValue != u"todo" ? QColor(Qt::white)
                                                                 : palette().color(QPalette::WindowText);
        m_buttons[i]->setStyleSheet(QStringLiteral(
            "QPushButton { border: 1px solid transparent; border-radius: 13px; padding: 5px 14px;"
            " background: %1; color: %2; }")
                                        .arg(fill.name(QColor::HexArgb), text.name()));
    }
    m_glow->follow(glowing);
}
