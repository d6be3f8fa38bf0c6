#include "GlowColorPreview.h"

#include "Veyrune/Theme/FocusGlow.h"
#include "Veyrune/Theme/UnstyledTextField.h"

#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int FieldHeight = 44;
constexpr int BelowMargin = 16;
constexpr int FocusDelayMs = 100;
} // namespace

GlowColorPreview::GlowColorPreview(ThemeManager& theme, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("glowColorPreview"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, BelowMargin);
    auto* pill = new FocusPill(theme, std::nullopt, this);
    m_field = new UnstyledTextField(QStringLiteral("Sample text"), pill);
    m_field->setObjectName(QStringLiteral("glowSampleText"));
    m_field->setAccessibleName(QStringLiteral("Sample text"));
    pill->setContent(m_field);
    pill->setFixedHeight(FieldHeight);
    layout->addWidget(pill);
    m_glow = FocusGlow::attach(theme, pill, m_field, FieldHeight / 2.0);
}

void GlowColorPreview::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    QTimer::singleShot(FocusDelayMs, m_field, [field = m_field] {
        if (field->isVisible())
            field->setFocus(Qt::OtherFocusReason);
    });
}
