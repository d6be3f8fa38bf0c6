#include "PanelBackgroundSection.h"

#include "ColorOpacityPopover.h"
#include "ColorSwatch.h"
#include "OpacitySlider.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Backend/PartnerLink.h"
#include "Veyrune/Theme/BusyBar.h"
#include "Veyrune/Theme/Prompter.h"
#include "Veyrune/Theme/State/ColorNames.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QLabel* subheadline(const QString& text, QWidget* parent, QFont::Weight weight = QFont::Normal)
{
    auto* label = new QLabel(text, parent);
    label->setFont(TextStyle::font(TextStyle::Size::Subheadline, weight, label->font()));
    return label;
}

QColor swatchColor(const ColorWithOpacity& entry)
{
    QColor color = ColorNames::colorFromName(entry.colorName);
    color.setAlphaF(float(entry.opacity));
    return color;
}

QString swatchName(const ColorWithOpacity& entry)
{
    return capitalizedWords(entry.colorName) + QStringLiteral(", ")
        + OpacitySlider::truncatedPercent(entry.opacity);
}

} // namespace

QString PanelBackgroundSection::title(BackgroundImagePanel panel)
{
    switch (panel) {
    case BackgroundImagePanel::Sidebar:
        return QStringLiteral("Sidebar Background");
    case BackgroundImagePanel::DetailPane:
        return QStringLiteral("Detail Pane Background");
    case BackgroundImagePanel::CalendarLeftPanel:
        return QStringLiteral("Calendar Left Panel Background");
    case BackgroundImagePanel::CalendarRightPanel:
        break;
    }
    return QStringLiteral("Calendar Right Panel Background");
}

PanelBackgroundSection::PanelBackgroundSection(
    AppEnvironment& env, AppearanceState& state, BackgroundImagePanel panel, QWidget* parent)
    : QWidget(parent)
    , m_env(env)
    , m_state(state)
    , m_panel(panel)
    , m_swatches(new QHBoxLayout)
    , m_opacityBlock(new QWidget(this))
    , m_opacityRows(new QVBoxLayout(m_opacityBlock))
    , m_removeImage(new QToolButton(this))
    , m_chooseImage(new QPushButton(this))
    , m_imageOpacityBlock(new QWidget(this))
    , m_imageOpacity(new OpacitySlider(QStringLiteral("imageOpacity"), QStringLiteral("Image Opacity"),
          QStringLiteral("Subtle"), QStringLiteral("Strong"), 0.1, m_imageOpacityBlock))
{
    setObjectName(QStringLiteral("panelBackground%1").arg(int(panel)));
    setAccessibleName(title(panel));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(subheadline(title(panel), this, QFont::Medium));
    auto* colors = new QVBoxLayout;
    colors->setSpacing(8);
    colors->addWidget(subheadline(QStringLiteral("Background Colors"), this));
    m_swatches->setSpacing(12);
    colors->addLayout(m_swatches);
    column->addLayout(colors);
    auto* blocks = new QVBoxLayout;
    blocks->setSpacing(16);
    column->addLayout(blocks);

    m_opacityRows->setContentsMargins(0, 0, 0, 0);
    m_opacityRows->setSpacing(12);
    m_opacityRows->addWidget(subheadline(QStringLiteral("Color Opacity"), m_opacityBlock));
    blocks->addWidget(m_opacityBlock);

    auto* imageRow = new QHBoxLayout;
    imageRow->addWidget(subheadline(QStringLiteral("Background Image"), this));
    imageRow->addStretch(1);
    m_removeImage->setObjectName(QStringLiteral("removeImage"));
    m_removeImage->setAccessibleName(QStringLiteral("Remove Image"));
    m_removeImage->setToolTip(m_removeImage->accessibleName());
    Symbols::setSecondaryIcon(*m_removeImage, QStringLiteral("xmark.circle.fill"));
    m_removeImage->setAutoRaise(true);
    m_chooseImage->setObjectName(QStringLiteral("chooseImage"));
    m_chooseImage->setAutoDefault(false);
    TextStyle::setSize(*m_chooseImage, TextStyle::Size::Caption);
    imageRow->addWidget(m_removeImage);
    imageRow->addWidget(m_chooseImage);
    blocks->addLayout(imageRow);

    auto* imageOpacity = new QVBoxLayout(m_imageOpacityBlock);
    imageOpacity->setContentsMargins(0, 0, 0, 0);
    imageOpacity->setSpacing(8);
    imageOpacity->addWidget(subheadline(QStringLiteral("Image Opacity"), m_imageOpacityBlock));
    imageOpacity->addWidget(m_imageOpacity);
    blocks->addWidget(m_imageOpacityBlock);

    connect(m_removeImage, &QToolButton::clicked, this, [this] { m_state.removeImage(m_panel); });
    connect(m_chooseImage, &QPushButton::clicked, this, &PanelBackgroundSection::chooseImage);
    connect(m_imageOpacity, &OpacitySlider::valueChanged, this,
        [this](double opacity) { m_state.setImageOpacity(m_panel, opacity); });
    connect(&m_state, &AppearanceState::changed, this, &PanelBackgroundSection::refresh);
    rebuildColors();
    refresh();
}

void PanelBackgroundSection::refresh()
{
    const AppearanceState::PanelBackground& background = m_state.panel(m_panel);
    QStringList names;
    for (const ColorWithOpacity& entry : background.colors)
        names.append(entry.colorName);
    // Rebuilt only when the colours themselves change: a slider being dragged stays.
    if (names != m_shownNames || m_colorOpacity.size() != background.colors.size())
        rebuildColors();
    for (int index = 0; index < m_colorOpacity.size(); ++index) {
        const ColorWithOpacity& entry = background.colors[index];
        m_colorOpacity[index]->setValue(entry.opacity);
        if (auto* swatch = qobject_cast<ColorSwatch*>(m_swatches->itemAt(index)->widget()))
            swatch->setColor(swatchColor(entry), swatchName(entry));
    }
    m_opacityBlock->setVisible(!background.colors.isEmpty());
    const bool hasImage = AppearanceState::hasImage(background);
    const bool uploading = m_state.isUploading(m_panel);
    m_removeImage->setVisible(hasImage);
    m_chooseImage->setEnabled(!uploading);
    const QString words = hasImage ? QStringLiteral("Change Image") : QStringLiteral("Choose Image");
    BusyBar::label(*m_chooseImage, uploading, words, QStringLiteral("Uploading image"));
    m_chooseImage->setAccessibleName(
        (uploading ? QStringLiteral("Uploading image") : words) + QStringLiteral(" for ") + title(m_panel));
    m_imageOpacityBlock->setVisible(hasImage);
    m_imageOpacity->setValue(background.imageOpacity);
}

void PanelBackgroundSection::rebuildColors()
{
    while (QLayoutItem* item = m_swatches->takeAt(0)) {
        if (item->widget())
            retireSwatch(item->widget());
        delete item;
    }
    for (OpacitySlider* slider : std::as_const(m_colorOpacity))
        retireSwatch(slider->parentWidget());
    m_colorOpacity.clear();
    m_shownNames.clear();

    const QList<ColorWithOpacity>& colors = m_state.panel(m_panel).colors;
    for (int index = 0; index < colors.size(); ++index) {
        const ColorWithOpacity& entry = colors[index];
        m_shownNames.append(entry.colorName);
        auto* swatch = new ColorSwatch(
            m_state.drag(), int(m_panel), index, swatchColor(entry), swatchName(entry), this);
        connect(swatch, &ColorSwatch::removeRequested, this,
            [this](int at) { m_state.removeColor(m_panel, at); });
        connect(swatch, &ColorSwatch::dropped, this, [this](int at) { m_state.dropOn(int(m_panel), at); });
        connect(swatch, &ColorSwatch::clicked, this, [this, index, swatch] { adjustOpacity(index, swatch); });
        m_swatches->addWidget(swatch);

        auto* row = new QWidget(m_opacityBlock);
        auto* rowColumn = new QVBoxLayout(row);
        rowColumn->setContentsMargins(0, 0, 0, 0);
        rowColumn->setSpacing(4);
        const QString colorName = capitalizedWords(entry.colorName);
        // The colour's disc and name, and its opacity as stored (not as the slider's step rounds it).
        auto* heading = new QHBoxLayout;
        heading->setSpacing(8);
        heading->addWidget(Symbols::dot(ColorNames::colorFromName(entry.colorName), 16, row));
        auto* name = new QLabel(colorName, row);
        name->setFont(TextStyle::font(TextStyle::Size::Caption));
        heading->addWidget(name, 1);
        auto* shown = new QLabel(OpacitySlider::truncatedPercent(entry.opacity), row);
        shown->setObjectName(QStringLiteral("colorOpacity%1Percent").arg(index));
        shown->setFont(TextStyle::font(TextStyle::Size::Caption));
        TextStyle::setColor(*shown, TextStyle::Color::Secondary);
        heading->addWidget(shown);
        rowColumn->addLayout(heading);
        auto* slider = new OpacitySlider(QStringLiteral("colorOpacity%1").arg(index),
            colorName + QStringLiteral(" Opacity"), {}, {}, 0.1, row);
        slider->setPercentShown(false);
        connect(slider, &OpacitySlider::valueChanged, this, [this, index, shown](double opacity) {
            shown->setText(OpacitySlider::truncatedPercent(opacity));
            m_state.setColorOpacity(m_panel, index, opacity);
        });
        rowColumn->addWidget(slider);
        m_opacityRows->addWidget(row);
        m_colorOpacity.append(slider);
    }
    auto* add = new AddSwatchButton(QStringLiteral("Add Background Color"), this);
    connect(add, &AddSwatchButton::clicked, this, [this, add] { addColor(add); });
    m_swatches->addWidget(add);
    m_swatches->addStretch(1);
}

// The picks are kept as they are made, so a cancelled popover leaves them
// for the next one.
void PanelBackgroundSection::addColor(QWidget* anchor)
{
    auto* popover = new ColorOpacityPopover(
        m_env.prompter, m_state.newBackgroundColor(), m_state.newBackgroundOpacity(), anchor);
    connect(popover, &ColorOpacityPopover::colorPicked, &m_state, &AppearanceState::setNewBackgroundColor);
    connect(
        popover, &ColorOpacityPopover::opacityChanged, &m_state, &AppearanceState::setNewBackgroundOpacity);
    connect(popover, &ColorOpacityPopover::addRequested, this,
        [this] { m_state.addNewBackgroundColor(m_panel); });
    popover->open();
}

void PanelBackgroundSection::adjustOpacity(int index, QWidget* anchor)
{
    const QList<ColorWithOpacity>& colors = m_state.panel(m_panel).colors;
    if (index >= colors.size())
        return;
    const ColorWithOpacity& entry = colors[index];
    auto* popover = new ColorOpacityPopover(
        capitalizedWords(entry.colorName), ColorNames::colorFromName(entry.colorName), entry.opacity, anchor);
    connect(popover, &ColorOpacityPopover::opacityChanged, this,
        [this, index](double opacity) { m_state.setColorOpacity(m_panel, index, opacity); });
    popover->open();
}

void PanelBackgroundSection::chooseImage()
{
    Prompter::FileRequest request;
    request.nameFilters = { QStringLiteral("Images (*.png *.jpg *.jpeg *.heic)") };
    switch (m_panel) {
    case BackgroundImagePanel::Sidebar:
        request.title = QStringLiteral("Select a background image for the sidebar");
        break;
    case BackgroundImagePanel::DetailPane:
        request.title = QStringLiteral("Select a background image for the detail pane");
        break;
    case BackgroundImagePanel::CalendarLeftPanel:
    case BackgroundImagePanel::CalendarRightPanel:
        // No words of its own: the desktop's file chooser keeps its own title.
        break;
    }
    [](QPointer<PanelBackgroundSection> self, Prompter& prompter,
        Prompter::FileRequest request) -> QCoro::Task<void> {
        const std::optional<QString> path = co_await prompter.pickFile(self, request);
        if (!self || !path)
            co_return;
        co_await self->m_state.uploadImage(self->m_panel, *path);
    }(this, m_env.prompter, request);
}
