#include "Support/Gallery.h"
#include "Support/SampleData.h"
#include "Support/UiEnvironment.h"

#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Theme/CachedProfilePictureView.h"
#include "Veyrune/Theme/ChipFlowLayout.h"
#include "Veyrune/Theme/PanelBackgroundView.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/State/ColorNames.h"
#include "Veyrune/Theme/State/DueDateLabels.h"
#include "Veyrune/Theme/State/ProfilePics.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/ToggleChip.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using Write = ThemeManager::Write;

QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A portrait to stand in for a downloaded profile picture.
QImage portrait(QColor from, QColor to, const QString& initials)
{
    QImage image(144, 144, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 144, 144);
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    painter.fillRect(image.rect(), gradient);
    QFont font = painter.font();
    font.setPixelSize(56);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(image.rect(), Qt::AlignCenter, initials);
    return image;
}

const GalleryRegistration chipFlow { { QStringLiteral("chip-flow-layout"), QSize(360, 0),
    [](UiEnvironment&) -> std::unique_ptr<QWidget> {
        auto panel = std::make_unique<QWidget>();
        auto* layout = new ChipFlowLayout(6, panel.get());
        layout->setContentsMargins(0, 0, 0, 0);
        for (const char* text : { "Work", "Health and fitness", "Family", "Side project", "Reading",
                 "Errands", "Learning Spanish", "Home" }) {
            // The flow holds the program's own chips, as the screens that use it do.
            auto* chip = new ToggleChip(QString::fromUtf8(text), ToggleChip::Shape::pill, panel.get());
            chip->setChecked(text[0] == 'H' || text[0] == 'R');
            layout->addWidget(chip);
        }
        panel->setFixedHeight(layout->heightForWidth(360));
        return panel;
    } } };

const GalleryRegistration panelBackgrounds { { QStringLiteral("panel-backgrounds"), QSize(720, 220),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        ThemeManager& theme = ui.theme();
        theme.setPanelBackgroundColors(BackgroundImagePanel::Sidebar,
            { { QStringLiteral("teal"), 0.55 }, { QStringLiteral("purple"), 0.45 } }, Write::PublishOnly);
        theme.setPanelBackgroundColors(
            BackgroundImagePanel::DetailPane, { { QStringLiteral("#FF9500"), 0.25 } }, Write::PublishOnly);
        const QString picturePath
            = QStringLiteral("6F1C2A52-3B8E-4D0F-9A51-2C7E8B9D0A11/calendar_left_panel_background.jpg");
        theme.setPanelBackgroundImageURL(BackgroundImagePanel::CalendarLeftPanel, picturePath);
        theme.setPanelBackgroundImageOpacity(
            BackgroundImagePanel::CalendarLeftPanel, 0.6, Write::PublishOnly);

        auto row = std::make_unique<QWidget>();
        auto* layout = new QHBoxLayout(row.get());
        layout->setContentsMargins(0, 0, 0, 0);
        const std::pair<BackgroundImagePanel, const char*> panels[] = {
            { BackgroundImagePanel::Sidebar, "Sidebar: two colours" },
            { BackgroundImagePanel::DetailPane, "Detail pane: one colour" },
            { BackgroundImagePanel::CalendarLeftPanel, "Calendar: a picture" },
            { BackgroundImagePanel::CalendarRightPanel, "Calendar: the theme alone" },
        };
        for (const auto& [panel, caption] : panels) {
            auto* view
                = new PanelBackgroundView(theme, ui.backend().storage(), ui.images(), panel, row.get());
            if (panel == BackgroundImagePanel::CalendarLeftPanel)
                ui.images().serve(view->pictureAddress(),
                    portrait(QColor(0x2a, 0x6f, 0x97), QColor(0xe0, 0xa4, 0x58), QString()));
            auto* inside = new QVBoxLayout(view);
            inside->addWidget(plainLabel(QString::fromUtf8(caption), view));
            inside->addStretch();
            layout->addWidget(view);
        }
        return row;
    } } };

const GalleryRegistration profilePictures { { QStringLiteral("profile-pictures"), QSize(),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        auto row = std::make_unique<QWidget>();
        auto* layout = new QHBoxLayout(row.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(16);
        const struct
        {
            qreal size;
            const char* path;
            QImage picture;
        } people[] = {
            { 30, nullptr, {} },
            { 48, nullptr, {} },
            { 30, "A1/profile.jpg",
                portrait(QColor(0x5e, 0x5c, 0xe6), QColor(0xbf, 0x5a, 0xf2), QStringLiteral("AL")) },
            { 48, "B2/profile.jpg",
                portrait(QColor(0x30, 0xb0, 0xc7), QColor(0x34, 0xc7, 0x59), QStringLiteral("MK")) },
            { 64, "C3/profile.jpg",
                portrait(QColor(0xff, 0x95, 0x00), QColor(0xff, 0x2d, 0x55), QStringLiteral("JS")) },
        };
        for (const auto& person : people) {
            auto* view
                = new CachedProfilePictureView(ui.backend().storage(), ui.images(), person.size, row.get());
            if (person.path) {
                const int pixels = view->loader().pixels();
                ui.images().serve(ui.backend().storage().publicUrl(ProfilePics::Bucket,
                                      QString::fromUtf8(person.path), ImageTransform { pixels, pixels, 80 }),
                    person.picture);
                view->setProfilePictureUrl(QString::fromUtf8(person.path));
            }
            layout->addWidget(view, 0, Qt::AlignVCenter);
        }
        layout->addStretch();
        return row;
    } } };

const GalleryRegistration dueDateLabels { { QStringLiteral("due-date-labels"), QSize(520, 0),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        const SampleData::Items items = SampleData::fill(ui.context());
        auto list = std::make_unique<QWidget>();
        auto* grid = new QGridLayout(list.get());
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setColumnStretch(0, 1);
        int row = 0;
        const auto addRow = [&](const QString& title, const std::optional<QDateTime>& due) {
            grid->addWidget(plainLabel(title, list.get()), row, 0);
            auto* shortLabel = plainLabel(due ? dueDateLabel(*due) : QStringLiteral("No date"), list.get());
            if (due && *due < Clock::now() && shortLabel->text() != u"Today")
                SectionLook::setTextColor(*shortLabel, ColorNames::colorFromName(QStringLiteral("red")));
            else
                shortLabel->setForegroundRole(QPalette::PlaceholderText);
            grid->addWidget(shortLabel, row, 1, Qt::AlignRight);
            auto* detailed = plainLabel(due ? detailedDueDateLabel(*due) : QString(), list.get());
            detailed->setForegroundRole(QPalette::PlaceholderText);
            grid->addWidget(detailed, row, 2, Qt::AlignRight);
            ++row;
        };
        for (const LocalGoal* goal : items.goals)
            addRow(goal->title(), goal->targetDate());
        for (const LocalTask* task : items.tasks)
            addRow(task->title(), task->targetDate());
        return list;
    } } };

} // namespace
