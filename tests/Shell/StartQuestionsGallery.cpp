#include "Support/Gallery.h"

#include "Veyrune/Shell/StartQuestions.h"
#include "Veyrune/Theme/DialogPrompter.h"

#include <QMessageBox>

// What the start asks and tells about the program's own files.
namespace {

const QString StorePath = QStringLiteral("/home/ana/.local/share/veyrune/default.store");

std::unique_ptr<QWidget> box(const Prompter::Question& question)
{
    return std::unique_ptr<QWidget>(DialogPrompter::questionBox(nullptr, question));
}

std::unique_ptr<QWidget> notice(const StartQuestions::Notice& told)
{
    return box({ told.title, told.text, {}, { { QStringLiteral("OK"), Prompter::ButtonRole::Accept } } });
}

const GalleryRegistration damagedStore { { QStringLiteral("start-damaged-store"), QSize(),
    [](UiEnvironment&) {
        return box(StartQuestions::damagedStore(
            QStringLiteral("Could not open the store at %1: the file is not a Veyrune store (file is not a "
                           "database)")
                .arg(StorePath)));
    } } };

const GalleryRegistration fullDisk { { QStringLiteral("start-full-disk"), QSize(),
    [](UiEnvironment&) {
        return box(StartQuestions::storeUnavailable(ModelContainer::Fault::full,
            QStringLiteral("Could not open the store at %1: disk I/O error").arg(StorePath)));
    } } };

const GalleryRegistration restoreSetAside { { QStringLiteral("start-restore-set-aside"), QSize(),
    [](UiEnvironment&) {
        return box(StartQuestions::restoreSetAside(StorePath + QStringLiteral(".unreadable-20260302-093005"),
            QDateTime(QDate(2026, 3, 2), QTime(9, 30, 5))));
    } } };

const GalleryRegistration readOnlyStore { { QStringLiteral("start-read-only-store"), QSize(),
    [](UiEnvironment&) { return notice(StartQuestions::readOnlyStore(StorePath)); } } };

const GalleryRegistration settingsSetAside { { QStringLiteral("start-settings-set-aside"), QSize(),
    [](UiEnvironment&) {
        return notice(StartQuestions::settingsSetAside(
            QStringLiteral("/home/ana/.config/veyrune/defaults.json.unreadable-20260302-093005")));
    } } };

} // namespace
