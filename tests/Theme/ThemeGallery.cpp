#include "Support/Gallery.h"
#include "Support/UiEnvironment.h"

#include "Veyrune/Theme/ChipFlowLayout.h"

#include <QPushButton>

namespace {

const GalleryRegistration chipFlow { { QStringLiteral("chip-flow-layout"), QSize(360, 0),
    [](UiEnvironment&) -> std::unique_ptr<QWidget> {
        auto panel = std::make_unique<QWidget>();
        auto* layout = new ChipFlowLayout(6, panel.get());
        for (const char* text : { "Work", "Health and fitness", "Family", "Side project", "Reading",
                 "Errands", "Learning Spanish", "Home" }) {
            auto* chip = new QPushButton(QString::fromUtf8(text), panel.get());
            chip->setCheckable(true);
            layout->addWidget(chip);
        }
        panel->setFixedHeight(layout->heightForWidth(360));
        return panel;
    } } };

} // namespace
