#include "NewItemSheet.h"

#include "Veyrune/MainWindow/Sidebar/State/NewItemDraft.h"
#include "Veyrune/MainWindow/Sidebar/State/SidebarActions.h"
#include "Veyrune/Theme/FocusPill.h"
#include "Veyrune/Theme/RotatingGlowView.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/UnstyledTextField.h"
#include "Veyrune/Theme/UnstyledTextView.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel* headline(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setWeight(QFont::DemiBold);
    label->setFont(font);
    return label;
}

// The focus glow around `field`, while it has the focus and the theme's focus effect is on.
void addGlow(QWidget* field, QWidget* focusTarget, qreal radius, ThemeManager& theme)
{
    auto* glow = new RotatingGlowView(field->parentWidget());
    glow->setCornerRadius(radius);
    glow->follow(field);
    const auto refresh = [glow, focusTarget, &theme] {
        glow->setColors(theme.textEditorGlowColors());
        glow->setGlowOpacity(theme.glowOpacity());
        glow->setActive(focusTarget->hasFocus() && theme.inFocusEnabled());
    };
    QObject::connect(&theme, &ThemeManager::focusEffectChanged, glow, refresh);
    QObject::connect(qApp, &QApplication::focusChanged, glow, refresh);
    refresh();
}

} // namespace

NewItemSheet::NewItemSheet(
    ItemKind kind, NewItemDraft& draft, SidebarActions& actions, ThemeManager& theme, QWidget* parent)
    : QDialog(parent)
    , m_kind(kind)
    , m_draft(draft)
    , m_actions(actions)
    , m_theme(theme)
    , m_title(new UnstyledTextField(
          kind == ItemKind::task ? QStringLiteral("Task title") : QStringLiteral("Goal title")))
    , m_description(new UnstyledTextView(QStringLiteral("Optional description")))
    , m_create(new QPushButton(
          kind == ItemKind::task ? QStringLiteral("Create Task") : QStringLiteral("Create Goal")))
{
    const QString heading = kind == ItemKind::task ? QStringLiteral("New Task") : QStringLiteral("New Goal");
    setObjectName(QStringLiteral("newItemSheet"));
    setWindowTitle(heading);
    setAccessibleName(heading);
    setWindowModality(Qt::WindowModal);
    setFixedSize(450, 400);

    auto* title = new QLabel(heading, this);
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.35);
    titleFont.setWeight(QFont::Bold);
    title->setFont(titleFont);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setFlat(true);
    cancel->setAutoDefault(false);
    cancel->setStyleSheet(QStringLiteral(
        "QPushButton { background: rgba(142, 142, 147, 0.2); border-radius: 15px; padding: 7px 16px; }"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* header = new QHBoxLayout;
    header->addWidget(title);
    header->addStretch();
    header->addWidget(cancel);

    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);

    m_title->setObjectName(QStringLiteral("titleField"));
    m_title->setAccessibleName(QStringLiteral("Title"));
    m_title->setBoundText(draft.title);
    m_title->setMinimumHeight(28);
    auto* titlePill = new FocusPill(theme, std::nullopt, this);
    titlePill->setContent(m_title);
    titlePill->setMinimumHeight(44);
    connect(m_title, &UnstyledTextField::boundTextChanged, this, [this](const QString& text) {
        m_draft.title = text;
        updateCreate();
    });

    m_description->setObjectName(QStringLiteral("descriptionField"));
    m_description->setAccessibleName(QStringLiteral("Description"));
    m_description->setBoundText(draft.desc);
    m_description->setMinimumHeight(80);
    auto* descriptionPill = new FocusPill(theme, std::nullopt, this);
    descriptionPill->setCornerRadius(12);
    descriptionPill->setContent(m_description);
    connect(m_description, &UnstyledTextView::boundTextChanged, this,
        [this](const QString& text) { m_draft.desc = text; });

    m_create->setObjectName(QStringLiteral("createButton"));
    m_create->setDefault(false);
    m_create->setAutoDefault(false);
    m_create->setMinimumHeight(36);
    m_create->setStyleSheet(
        QStringLiteral("QPushButton { background: #007AFF; color: white; border-radius: 8px; "
                       "padding: 8px; } QPushButton:disabled { color: white; }"));
    m_create->setGraphicsEffect(new QGraphicsOpacityEffect(m_create));
    connect(m_create, &QPushButton::clicked, this, &NewItemSheet::create);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(20);
    layout->addLayout(header);
    layout->addWidget(divider);
    auto* form = new QVBoxLayout;
    form->setSpacing(16);
    form->addWidget(headline(QStringLiteral("Title"), this));
    form->addWidget(titlePill);
    form->addWidget(headline(QStringLiteral("Description (Optional)"), this));
    form->addWidget(descriptionPill, 1);
    layout->addLayout(form, 1);
    layout->addWidget(m_create);
    addGlow(titlePill, m_title, 22, theme);
    addGlow(descriptionPill, m_description, 12, theme);
    updateCreate();
}

bool NewItemSheet::canCreate() const
{
    return !NewItemDraft::trimmed(m_draft.title).isEmpty();
}

void NewItemSheet::updateCreate()
{
    const bool enabled = canCreate();
    m_create->setEnabled(enabled);
    static_cast<QGraphicsOpacityEffect*>(m_create->graphicsEffect())->setOpacity(enabled ? 1.0 : 0.5);
}

void NewItemSheet::create()
{
    if (!canCreate())
        return;
    const QUuid id = m_actions.create(m_kind, m_draft);
    if (!id.isNull())
        Q_EMIT created(m_kind, id);
    accept();
}
