#include "Support/Gallery.h"

#include "Veyrune/Theme/DialogPrompter.h"

#include <QColorDialog>

// The colour sheet every colour well opens, in the program's own colours.
namespace {

const GalleryRegistration colorSheet { { QStringLiteral("color-sheet"), QSize(),
    [](UiEnvironment&) -> std::unique_ptr<QWidget> {
        return std::unique_ptr<QWidget>(DialogPrompter::colorSheet(
            nullptr, QColor::fromRgb(0x2f, 0x7d, 0xf6), QStringLiteral("Goal Color")));
    } } };

} // namespace
