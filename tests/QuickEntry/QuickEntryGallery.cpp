#include "Support/Gallery.h"
#include "Support/UiEnvironment.h"

#include "Veyrune/QuickEntry/NaturalLanguageInputPanel.h"

namespace {

// The panel as Quick Entry shows it, after `sentence` was typed and, when
// `submit`, sent; `examples` opens the list.
GalleryEntry entry(const char* name, const char* sentence, bool submit, bool examples = false)
{
    return { QString::fromLatin1(name), QSize(720, 0), [=](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
                auto panel = std::make_unique<NaturalLanguageInputPanel>(
                    [](const ScheduleIntent&) { return Result<void> {}; }, ui.theme());
                panel->state().setInputText(QString::fromUtf8(sentence));
                if (submit)
                    panel->state().submit();
                if (examples)
                    panel->state().toggleExamples();
                return panel;
            } };
}

const GalleryRegistration empty { entry("quick-entry-panel", "", false) };
const GalleryRegistration error { entry("quick-entry-panel-error", "Start a journey to learn guitar", true) };
const GalleryRegistration tracking { entry("quick-entry-panel-tracking", "Read 30 minutes per day", true) };
const GalleryRegistration date { entry("quick-entry-panel-date", "Call mom at 3pm", true) };
const GalleryRegistration examples { entry("quick-entry-panel-examples", "", false, true) };

} // namespace
