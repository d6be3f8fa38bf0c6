#include "Support/Gallery.h"

#include "Veyrune/Shell/RootGateView.h"
#include "Veyrune/Theme/DialogPrompter.h"

#include <QMessageBox>

// The questions before changes that were never sent are wiped, naming them:
// a sign-out, a session the server ended, a deleted account, and another
// account's sign-in over this one's store.
namespace {

GalleryEntry question(const char* name, RootGate::UnsyncedReason reason)
{
    return { QString::fromLatin1(name), QSize(), [reason](UiEnvironment&) -> std::unique_ptr<QWidget> {
                const Prompter::Question asked = RootGateView::signOutQuestion(reason,
                    QStringLiteral("Task \"Buy shoes\", Goal \"Run a marathon\", 2 notes, 1 step, 2 time "
                                   "blocks and 3 more"));
                return std::unique_ptr<QWidget>(DialogPrompter::questionBox(nullptr, asked));
            } };
}

const GalleryRegistration signOutQuestion { question(
    "sign-out-question", RootGate::UnsyncedReason::NotSent) };
const GalleryRegistration sessionEndedQuestion { question(
    "session-ended-question", RootGate::UnsyncedReason::SessionEnded) };
const GalleryRegistration accountDeletedQuestion { question(
    "account-deleted-question", RootGate::UnsyncedReason::AccountDeleted) };
const GalleryRegistration anotherAccountQuestion { question(
    "another-account-question", RootGate::UnsyncedReason::AnotherAccount) };

} // namespace
