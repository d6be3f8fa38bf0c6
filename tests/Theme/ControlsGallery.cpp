#include "Support/Gallery.h"
#include "Support/UiEnvironment.h"
#include "Support/UiTest.h"

#include "Veyrune/Theme/AccordionSection.h"
#include "Veyrune/Theme/BlurView.h"
#include "Veyrune/Theme/FocusAwareButton.h"
#include "Veyrune/Theme/LTRTextField.h"
#include "Veyrune/Theme/NewCategorySheet.h"
#include "Veyrune/Theme/PrioritySliderView.h"
#include "Veyrune/Theme/RotatingGlowView.h"
#include "Veyrune/Theme/State/ColorNames.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/StepDueDateEditor.h"
#include "Veyrune/Theme/ToggleChip.h"
#include "Veyrune/Theme/TwentyFourHourPicker.h"
#include "Veyrune/Theme/UnstyledTextField.h"
#include "Veyrune/Theme/UnstyledTextView.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

QColor named(const char* name)
{
    return ColorNames::colorFromName(QString::fromUtf8(name));
}

// How a detail screen draws its description editor with the focus effect on:
// a rounded fill of black at the theme's focus opacity, the glow around it.
class FocusedEditorPanel : public QWidget
{
public:
    explicit FocusedEditorPanel(ThemeManager& theme)
        : m_theme(theme)
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(24, 24, 24, 24);
        m_frame = new QWidget(this);
        auto* inside = new QVBoxLayout(m_frame);
        inside->setContentsMargins(12, 10, 12, 10);
        auto* editor = new UnstyledTextView(QStringLiteral("Description"), m_frame);
        editor->setBoundText(
            QStringLiteral("Three runs a week: intervals on Tuesday, an easy run on Thursday "
                           "and the long run on Sunday morning, slowly adding a kilometre."));
        editor->setTextColor(Qt::white);
        inside->addWidget(editor);
        m_frame->setFixedHeight(96);
        layout->addWidget(m_frame);
        auto* glow = new RotatingGlowView(this);
        glow->setColors(theme.textEditorGlowColors());
        glow->setGlowOpacity(theme.glowOpacity());
        glow->setCornerRadius(12);
        glow->follow(m_frame);
        glow->setActive(true);
        glow->setPhase(40);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill(Qt::black);
        fill.setAlphaF(float(m_theme.focusBackgroundOpacity()));
        QPainterPath shape;
        shape.addRoundedRect(QRectF(m_frame->geometry()), 12, 12);
        painter.fillPath(shape, fill);
    }

private:
    ThemeManager& m_theme;
    QWidget* m_frame;
};

const GalleryRegistration textInputs { { QStringLiteral("text-inputs"), QSize(460, 0),
    [](UiEnvironment&) -> std::unique_ptr<QWidget> {
        auto form = std::make_unique<QWidget>();
        auto* layout = new QFormLayout(form.get());
        layout->setContentsMargins(0, 0, 0, 0);
        auto* search = new UnstyledTextField(QStringLiteral("Invitee email or name"), form.get());
        layout->addRow(QStringLiteral("Invite"), search);
        auto* title = new UnstyledTextField(QStringLiteral("Title"), form.get());
        title->setBoundText(QStringLiteral("Morning run"));
        layout->addRow(QStringLiteral("Title"), title);
        auto* email = new LTRTextField(
            QStringLiteral("name@example.org"), LTRTextField::ContentType::Email, form.get());
        email->setBoundText(QStringLiteral("alex.lindqvist@example.org"));
        email->setAccessibleName(QStringLiteral("Connection"));
        layout->addRow(QStringLiteral("Connection"), email);
        auto* notes = new UnstyledTextView(QStringLiteral("Notes"), form.get());
        notes->setBoundText(QStringLiteral("Pack the spare key.\nWater the plants on Friday."));
        notes->setFixedHeight(notes->fontMetrics().lineSpacing() * 3);
        layout->addRow(QStringLiteral("Notes"), notes);
        return form;
    } } };

const GalleryRegistration focusGlow { { QStringLiteral("focus-glow"), QSize(520, 150),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        return std::make_unique<FocusedEditorPanel>(ui.theme());
    } } };

const GalleryRegistration accordion { { QStringLiteral("accordion-sections"), QSize(360, 0),
    [](UiEnvironment&) -> std::unique_ptr<QWidget> {
        auto column = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(column.get());
        layout->setContentsMargins(0, 0, 0, 0);
        auto* options = new QWidget;
        auto* optionsLayout = new QVBoxLayout(options);
        optionsLayout->setContentsMargins(0, 0, 0, 0);
        for (const char* text : { "Glow around focused editors", "Dim the editor while typing" })
            optionsLayout->addWidget(new QCheckBox(QString::fromUtf8(text), options));
        auto* open = new AccordionSection(QStringLiteral("Focus effect"), options, column.get());
        open->setExpanded(true);
        layout->addWidget(open);
        layout->addWidget(new AccordionSection(QStringLiteral("Sidebar background"),
            new QLabel(QStringLiteral("Colours and picture")), column.get()));
        layout->addWidget(new AccordionSection(QStringLiteral("Detail pane background"),
            new QLabel(QStringLiteral("Colours and picture")), column.get()));
        return column;
    } } };

// Colourful shapes behind the surfaces, so their translucency shows.
class BlurStage : public QWidget
{
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(named("orange"));
        painter.drawEllipse(QPointF(90, 60), 70, 70);
        painter.setBrush(named("teal"));
        painter.drawEllipse(QPointF(330, 110), 90, 90);
        painter.setBrush(named("purple"));
        painter.drawRoundedRect(QRectF(480, 20, 120, 90), 16, 16);
    }
};

const GalleryRegistration blur { { QStringLiteral("blur-view"), QSize(640, 150),
    [](UiEnvironment&) -> std::unique_ptr<QWidget> {
        auto stage = std::make_unique<BlurStage>();
        auto* layout = new QHBoxLayout(stage.get());
        const std::pair<BlurView::Material, const char*> materials[] = {
            { BlurView::Material::Sidebar, "Sidebar" },
            { BlurView::Material::Popover, "Popover" },
            { BlurView::Material::HudWindow, "Heads-up" },
        };
        for (const auto& [material, caption] : materials) {
            auto* surface = new BlurView(material, stage.get());
            auto* inside = new QVBoxLayout(surface);
            auto* label = new QLabel(QString::fromUtf8(caption), surface);
            if (material == BlurView::Material::HudWindow)
                label->setStyleSheet(QStringLiteral("color: white;"));
            inside->addWidget(label, 0, Qt::AlignCenter);
            layout->addWidget(surface);
        }
        auto* plain = new BlurView(BlurView::Material::Sidebar, stage.get());
        plain->setTranslucent(false);
        (new QVBoxLayout(plain))
            ->addWidget(new QLabel(QStringLiteral("Glass off"), plain), 0, Qt::AlignCenter);
        layout->addWidget(plain);
        return stage;
    } } };

const GalleryRegistration timePicker { { QStringLiteral("twenty-four-hour-picker"), QSize(),
    [](UiEnvironment&) -> std::unique_ptr<QWidget> {
        auto picker = std::make_unique<TwentyFourHourPicker>();
        picker->setDateTime(UiTest::now().addSecs(-(4 * 3600 + 25 * 60)));
        return picker;
    } } };

const GalleryRegistration stepDueDate { { QStringLiteral("step-due-date-editor"), QSize(),
    [](UiEnvironment&) -> std::unique_ptr<QWidget> {
        auto editor = std::make_unique<StepDueDateEditor>(QStringLiteral("en_GB"));
        editor->setTempDueDate(UiTest::now().addDays(4));
        return editor;
    } } };

const GalleryRegistration prioritySlider { { QStringLiteral("priority-slider"), QSize(420, 0),
    [](UiEnvironment&) -> std::unique_ptr<QWidget> {
        auto stage = std::make_unique<QWidget>();
        auto* layout = new QGridLayout(stage.get());
        int row = 0;
        for (int level : { 1, 2, 10 }) {
            layout->addWidget(new QLabel(QStringLiteral("Level %1").arg(level), stage.get()), row, 0);
            auto* slider = new PrioritySliderView(stage.get());
            slider->setObjectName(QStringLiteral("level%1").arg(level));
            slider->setAccessibleName(QStringLiteral("Level %1").arg(level));
            slider->setValue(level);
            slider->setInFocus(true);
            layout->addWidget(slider, row++, 1);
        }
        return stage;
    } } };

const GalleryRegistration newCategory { { QStringLiteral("new-category-sheet"), QSize(420, 0),
    [](UiEnvironment&) -> std::unique_ptr<QWidget> {
        auto sheet = std::make_unique<NewCategorySheet>();
        sheet->setWindowFlags(Qt::Widget); // shown inside the gallery's stage, not as a window
        sheet->setNewCategoryName(QStringLiteral("Fitness"));
        sheet->setNewCategoryColorHex(QStringLiteral("34C759"));
        return sheet;
    } } };

const GalleryRegistration focusAwareButtons { { QStringLiteral("focus-aware-buttons"), QSize(),
    [](UiEnvironment&) -> std::unique_ptr<QWidget> {
        auto row = std::make_unique<QWidget>();
        auto* layout = new QHBoxLayout(row.get());
        layout->setContentsMargins(0, 0, 0, 0);
        const QColor text = row->palette().color(QPalette::WindowText);
        for (const char* caption : { "Day", "Week", "Month", "Year" }) {
            const bool focused = caption[0] == 'W';
            layout->addWidget(new FocusAwareButton(QString::fromUtf8(caption),
                { focused, named("blue"), QColor(0x8e, 0x8e, 0x93, 0x38), Qt::white, text, {} }, row.get()));
        }
        layout->addStretch();
        return row;
    } } };

// Pills and circles, chosen and not, in the highlight and in hues that need shading to read.
const GalleryRegistration toggleChips { { QStringLiteral("toggle-chips"), QSize(),
    [](UiEnvironment&) -> std::unique_ptr<QWidget> {
        auto stage = std::make_unique<QWidget>();
        auto* rows = new QVBoxLayout(stage.get());
        auto* pills = new QHBoxLayout;
        auto* circles = new QHBoxLayout;
        const QList<std::pair<const char*, const char*>> words { { "Morning", nullptr },
            { "Did It", "green" }, { "Skipped", "yellow" }, { "Paused", "mint" } };
        for (const auto& [word, hue] : words) {
            auto* chip = new ToggleChip(QString::fromUtf8(word), ToggleChip::Shape::pill, stage.get());
            if (hue)
                chip->setHue(named(hue));
            chip->setChecked(hue != nullptr);
            pills->addWidget(chip);
        }
        auto* mood = new ToggleChip(QString(), ToggleChip::Shape::pill, stage.get());
        mood->setAccessibleName(QStringLiteral("Mood: sunny"));
        mood->setSymbol(QStringLiteral("sun.max.fill"), 22);
        mood->setHue(named("orange"));
        mood->setChecked(true);
        pills->addWidget(mood);
        pills->addStretch();
        for (const char* day : { "Su", "Mo", "Tu", "We", "Th", "Fr", "Sa" }) {
            auto* chip = new ToggleChip(QString::fromUtf8(day), ToggleChip::Shape::circle, stage.get());
            chip->setFixedSize(36, 36);
            chip->setChecked(day[0] == 'M' || day[0] == 'W' || day[0] == 'F');
            circles->addWidget(chip);
        }
        circles->addStretch();
        rows->addLayout(pills);
        rows->addLayout(circles);
        return stage;
    } } };

} // namespace
