#include "Support/Gallery.h"

#include "Veyrune/Shell/RootGateView.h"
#include "Veyrune/Theme/DialogPrompter.h"

#include <QMessageBox>

// The question before a sign-out that would lose changes, naming them.
namespace {

const GalleryRegistration signOutQuestion { { QStringLiteral("sign-out-question"), QSize(),
    [](UiEnvironment&) -> std::unique_ptr<QWidget> {
        const Prompter::Question question = RootGateView::signOutQuestion(RootGate::UnsyncedReason::NotSent,
            QStringLiteral(
                "Task \"Buy shoes\", Goal \"Run a marathon\", 2 notes, 1 step, 2 time blocks and 3 more"));
        return std::unique_ptr<QWidget>(DialogPrompter::questionBox(nullptr, question));
    } } };

} // namespace
