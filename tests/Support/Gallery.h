#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class UiEnvironment;

// The screenshot gallery
// ----------------------
// Every shared component and every screen renders into build/gallery/ as
// "<name>-light.png" and "<name>-dark.png", at twice the pixel density, so
// reviewers can look at the UI without a desktop. The gallery is one test
// binary (ctest label "gallery", run by ./test); a case fails when its
// widget cannot be built or paints nothing but background.
//
// A screen adds itself from its own test folder, with no central list to edit:
// a small source file that registers entries, and one line in that folder's
// CMakeLists.txt, veyrune_gallery(SOURCES GoalDetailGallery.cpp DEPS VeyruneDetail).
//
//     const GalleryRegistration goalDetail { { QStringLiteral("goal-detail"), QSize(900, 700),
//         [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
//             SampleData::fill(ui.context());
//             return std::make_unique<GoalDetail>(ui.env(), SampleData::firstGoal(ui.context()));
//         } } };
//
// Build from a small realistic fixture (SampleData: a few goals, tasks,
// habits), never an empty store: an empty screen hides what it looks like.
// The environment is fresh for each picture, the clock pinned as in screen
// tests, and the palette of the scheme is already in force when the widget
// is built, unless the entry asks for the switch while shown. Each widget
// sits on a plain window-coloured stage with a margin.
struct GalleryEntry
{
    QString name; // the PNG's name: lower case with hyphens
    QSize size; // the logical size shown; an empty size takes the widget's own size hint
    std::function<std::unique_ptr<QWidget>(UiEnvironment& ui)> build;
    // For a screen that loads what it shows once it is on screen: the
    // picture is taken when this holds (at most a few seconds later).
    std::function<bool(const QWidget& shown)> ready = {};
    // For a screen that stays open while the user changes the theme (the
    // preferences, where it is chosen): built and shown in the other scheme,
    // the picture's scheme arriving while it is on screen, so what works its
    // colours out once, as first drawn, is caught.
    bool switchesSchemeWhileShown = false;
};

// Adds an entry to the gallery at program start.
struct GalleryRegistration
{
    explicit GalleryRegistration(GalleryEntry entry);
};

namespace Gallery {
const std::vector<GalleryEntry>& entries();
// A picture fading from `top` to `bottom`, to stand in for a downloaded background.
QImage fadingPicture(QSize size, const QColor& top, const QColor& bottom);
} // namespace Gallery
