#include "NotesTestSupport.h"

#include "Support/Gallery.h"
#include "Support/OfflineSession.h"
#include "Support/WidgetDriver.h"

#include "Veyrune/Models/LocalOdyssey.h"
#include "Veyrune/Models/LocalOdysseyNote.h"
#include "Veyrune/Notes/AttachmentViewer.h"
#include "Veyrune/Notes/ComposerPanel.h"
#include "Veyrune/Notes/FilesView.h"
#include "Veyrune/Notes/InlineVideoPlayer.h"
#include "Veyrune/Notes/NoteDetailSheet.h"
#include "Veyrune/Notes/NoteRowDelegate.h"
#include "Veyrune/Notes/NotesView.h"
#include "Veyrune/Notes/State/AttachmentRules.h"
#include "Veyrune/Notes/State/NoteThreadAdapter.h"
#include "Veyrune/Notes/State/NoteThreadState.h"
#include "Veyrune/Platform/Backend/StorageClient.h"
#include "Veyrune/Sync/Engine/StoreRows.h"
#include "Veyrune/Theme/State/ProfilePics.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QUuid Me = QUuid::fromString(QStringLiteral("{0b0b0b0b-0000-4000-8000-000000000001}"));
const QUuid Partner = QUuid::fromString(QStringLiteral("{0b0b0b0b-0000-4000-8000-000000000002}"));

// The environment's services and the notes' own, alive as long as the picture.
class NotesStage : public QWidget
{
public:
    NotesStage(UiEnvironment& ui)
        : m_rig(ui, m_probe)
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
    }

    NotesRig& rig() { return m_rig; }
    void hold(QWidget* content) { layout()->addWidget(content); }

private:
    SilentProbe m_probe;
    NotesRig m_rig;
};

struct Writer
{
    UiEnvironment& ui;
    ModelContext& context = ui.context();
    ItemKind kind;
    QUuid item;

    QUuid note(const QString& text, std::optional<QUuid> author, std::optional<QString> name, int minutesAgo,
        bool contributorsOnly = false)
    {
        auto adapter = NoteThreadAdapters::make(kind, context, ui.sync());
        const QUuid id = QUuid::createUuid();
        adapter->insert(
            { id, item, text, contributorsOnly ? NoteSection::ContributorsOnly : NoteSection::Everyone,
                { author, name,
                    author == Partner ? std::optional(QStringLiteral("sam@example.test")) : std::nullopt,
                    std::nullopt } });
        (void)context.save();
        adapter->markSeen({ id }, Clock::now());
        backdate(id, minutesAgo);
        return id;
    }

    void backdate(const QUuid& id, int minutesAgo)
    {
        const QDateTime at = Clock::now().addSecs(-60 * minutesAgo);
        const auto set = [&](auto found) {
            if (found && !found->isEmpty())
                found->first()->setCreatedAt(at);
        };
        const Predicate byId = Predicate::equal(QStringLiteral("localId"), id);
        switch (kind) {
        case ItemKind::goal:
            set(context.fetch(FetchDescriptor<LocalNote> { byId, {}, std::nullopt, 0 }));
            break;
        case ItemKind::task:
            set(context.fetch(FetchDescriptor<LocalTaskNote> { byId, {}, std::nullopt, 0 }));
            break;
        case ItemKind::habit:
            set(context.fetch(FetchDescriptor<LocalHabitNote> { byId, {}, std::nullopt, 0 }));
            break;
        case ItemKind::odyssey:
            set(context.fetch(FetchDescriptor<LocalOdysseyNote> { byId, {}, std::nullopt, 0 }));
            break;
        default:
            set(context.fetch(FetchDescriptor<LocalEventNote> { byId, {}, std::nullopt, 0 }));
            break;
        }
        (void)context.save();
    }

    LocalNoteAttachment* attach(const QUuid& note, const QString& name, const QString& type,
        std::optional<qint64> seconds = std::nullopt, std::optional<QString> thumbnail = std::nullopt)
    {
        const bool video = type.startsWith(u"video/");
        auto* file = context.create<LocalNoteAttachment>(QUuid::createUuid(), note, Me, name,
            QStringLiteral("gallery/") + name, video ? 18'400'000 : 1'240'000, type, name.section(u'.', -1),
            seconds, video ? std::optional<qint64>(1920) : std::nullopt,
            video ? std::optional<qint64>(1080) : std::nullopt, thumbnail, QStringLiteral("pending"));
        (void)context.save();
        return file;
    }
};

void serveGalleryPictures(ServedAttachmentImages& images)
{
    images.serve(QStringLiteral("gallery/summit.jpg"),
        ServedAttachmentImages::photo(QColor(92, 148, 222), QColor(70, 120, 64)));
    images.serve(QStringLiteral("gallery/trail.png"),
        ServedAttachmentImages::photo(QColor(240, 170, 110), QColor(120, 90, 60)));
    images.serve(QStringLiteral("gallery/finish_thumb.jpg"),
        ServedAttachmentImages::photo(QColor(40, 60, 110), QColor(200, 70, 60), QSize(400, 225)));
}

bool picturesLoaded(const QWidget& shown, const QStringList& paths)
{
    const auto* stage = dynamic_cast<const NotesStage*>(&shown);
    if (!stage)
        return true;
    auto& images = const_cast<NotesStage*>(stage)->rig().images;
    for (const QString& path : paths) {
        if (!images.image(path, AttachmentImages::Size::Preview))
            return false;
    }
    return true;
}

QUuid makeGoal(UiEnvironment& ui)
{
    const QUuid id = QUuid::createUuid();
    ui.context().create<LocalGoal>(id, QStringLiteral("Run the Berlin marathon"), std::nullopt);
    (void)ui.context().save();
    return id;
}

const GalleryRegistration notesGoal { { QStringLiteral("notes-goal"), QSize(640, 760),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        ui.signInOffline(Me);
        const QUuid goal = makeGoal(ui);
        Writer write { ui, ui.context(), ItemKind::goal, goal };
        write.note(
            QStringLiteral("Long run done: 28 km at an easy pace. Legs feel good."), Me, std::nullopt, 90);
        const QUuid photo
            = write.note(QStringLiteral("The view from the last hill"), Partner, QStringLiteral("Sam"), 40);
        write.attach(photo, QStringLiteral("summit.jpg"), QStringLiteral("image/jpeg"));
        const QString face = QStringLiteral("sam/profile.jpg");
        StoreRows::byIds<LocalNote>(ui.context(), { photo }).value(photo)->setAuthorProfilePictureUrl(face);
        const int pixels = NoteRowLayout::Avatar * 3;
        ui.images().serve(ui.backend().storage().publicUrl(
                              ProfilePics::Bucket, face, ImageTransform { pixels, pixels, 80 }),
            ServedAttachmentImages::photo(
                QColor(0xff, 0x95, 0x00), QColor(0x5a, 0x3a, 0x2a), QSize(pixels, pixels)));
        const QUuid plan
            = write.note(QStringLiteral("Training plan for the last four weeks"), Me, std::nullopt, 5);
        write.attach(plan, QStringLiteral("Taper plan.pdf"), QStringLiteral("application/pdf"));
        auto stage = std::make_unique<NotesStage>(ui);
        serveGalleryPictures(stage->rig().images);
        stage->hold(new NotesView(ui.env(), stage->rig().services, ItemKind::goal, goal));
        return stage;
    },
    [](const QWidget& shown) { return picturesLoaded(shown, { QStringLiteral("gallery/summit.jpg") }); } } };

const GalleryRegistration notesEventLocked { { QStringLiteral("notes-event-locked"), QSize(640, 520),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        ui.signInOffline(Me);
        const QUuid event = QUuid::createUuid();
        auto* item = ui.context().create<LocalEvent>(
            event, QStringLiteral("Team offsite"), std::nullopt, std::nullopt, std::nullopt);
        item->setIsShared(true);
        (void)ui.context().save();
        Writer { ui, ui.context(), ItemKind::event, event }.note(
            QStringLiteral("Budget for the venue"), Partner, QStringLiteral("Sam"), 20, true);
        auto stage = std::make_unique<NotesStage>(ui);
        auto* view = new NotesView(
            ui.env(), stage->rig().services, ItemKind::event, event, NotesView::Closing::Close);
        view->state().setSection(NoteSection::ContributorsOnly);
        stage->hold(view);
        return stage;
    } } };

const GalleryRegistration notesHabit { { QStringLiteral("notes-habit-quick-log"), QSize(640, 620),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        ui.signInOffline(Me);
        const QUuid habit = QUuid::createUuid();
        ui.context().create<LocalHabit>(
            habit, QStringLiteral("Morning stretch"), std::nullopt, HabitType::positive);
        (void)ui.context().save();
        Writer write { ui, ui.context(), ItemKind::habit, habit };
        write.note(QStringLiteral("QUICKLOG:action=slip,mood=2\nOverslept."), Me, std::nullopt, 60 * 26);
        write.note(QStringLiteral("QUICKLOG:action=skipped,mood=3"), Me, std::nullopt, 60 * 5);
        write.note(QStringLiteral("QUICKLOG:action=didIt,mood=4,value=3\nThree rounds, hips much looser."),
            Me, std::nullopt, 12);
        auto stage = std::make_unique<NotesStage>(ui);
        stage->hold(new NotesView(
            ui.env(), stage->rig().services, ItemKind::habit, habit, NotesView::Closing::Close));
        return stage;
    } } };

const GalleryRegistration filesGrid { { QStringLiteral("files-grid"), QSize(960, 640),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        ui.signInOffline(Me);
        const QUuid goal = makeGoal(ui);
        Writer write { ui, ui.context(), ItemKind::goal, goal };
        write.attach(
            write.note(QStringLiteral("Route map for Sunday's long run, with the water stops marked"), Me,
                std::nullopt, 300),
            QStringLiteral("Route map with water stops.pdf"), QStringLiteral("application/pdf"));
        write.attach(write.note(QStringLiteral("Finish line!"), Partner, QStringLiteral("Sam"), 60),
            QStringLiteral("finish.mp4"), QStringLiteral("video/mp4"), 3725,
            QStringLiteral("gallery/finish_thumb.jpg"));
        write.attach(write.note(QString(), Me, std::nullopt, 10), QStringLiteral("trail.png"),
            QStringLiteral("image/png"));
        auto stage = std::make_unique<NotesStage>(ui);
        serveGalleryPictures(stage->rig().images);
        stage->hold(new FilesView(ui.env(), stage->rig().services, ItemKind::goal, goal));
        return stage;
    },
    [](const QWidget& shown) {
        return picturesLoaded(
            shown, { QStringLiteral("gallery/trail.png"), QStringLiteral("gallery/finish_thumb.jpg") });
    } } };

// The files view with a file chosen and waiting to be uploaded.
const GalleryRegistration filesStaged { { QStringLiteral("files-staged"), QSize(720, 360),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        ui.signInOffline(Me);
        const QUuid goal = makeGoal(ui);
        auto stage = std::make_unique<NotesStage>(ui);
        stage->hold(new FilesView(ui.env(), stage->rig().services, ItemKind::goal, goal));
        auto* panel = stage->findChild<ComposerPanel*>(QStringLiteral("composerPanel"));
        panel->setStagedFileName(QStringLiteral("Route map with water stops.pdf"));
        panel->setActionEnabled(true);
        return stage;
    } } };

// An odyssey's notes with their files, told by the partner and the user.
QUuid makeOdyssey(UiEnvironment& ui)
{
    const QUuid id = QUuid::createUuid();
    ui.context().create<LocalOdyssey>(id, QStringLiteral("Move to Lisbon"), std::nullopt);
    (void)ui.context().save();
    Writer write { ui, ui.context(), ItemKind::odyssey, id };
    write.note(QStringLiteral("Viewed two flats in Graça today, the second has the balcony."), Partner,
        QStringLiteral("Sam"), 60 * 5);
    write.attach(write.note(QStringLiteral("The view from the balcony"), Partner, QStringLiteral("Sam"), 90),
        QStringLiteral("summit.jpg"), QStringLiteral("image/jpeg"));
    write.attach(write.note(QStringLiteral("Moving checklist"), Me, std::nullopt, 20),
        QStringLiteral("Moving checklist.pdf"), QStringLiteral("application/pdf"));
    return id;
}

// The composer holds a file the user picked and has not sent yet.
const GalleryRegistration notesOdyssey { { QStringLiteral("odyssey-notes"), QSize(640, 820),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        ui.signInOffline(Me);
        const QUuid odyssey = makeOdyssey(ui);
        const QString staged = QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
                                   .filePath(QStringLiteral("Lease draft.pdf"));
        QFile file(staged);
        if (file.open(QIODevice::WriteOnly))
            file.write("%PDF-1.4\n");
        auto stage = std::make_unique<NotesStage>(ui);
        serveGalleryPictures(stage->rig().images);
        auto* view = new NotesView(ui.env(), stage->rig().services, ItemKind::odyssey, odyssey);
        view->state().setComposerText(QStringLiteral("Signed copy for the landlord"));
        view->state().stageFile(staged);
        stage->hold(view);
        return stage;
    },
    [](const QWidget& shown) { return picturesLoaded(shown, { QStringLiteral("gallery/summit.jpg") }); } } };

// With a song and a type the table does not know, shown as an outlined page.
const GalleryRegistration filesOdyssey { { QStringLiteral("odyssey-files"), QSize(1280, 640),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        ui.signInOffline(Me);
        const QUuid odyssey = makeOdyssey(ui);
        Writer write { ui, ui.context(), ItemKind::odyssey, odyssey };
        write.attach(write.note(QStringLiteral("Fado night"), Me, std::nullopt, 15),
            QStringLiteral("Fado night.mp3"), QStringLiteral("audio/mpeg"));
        write.attach(write.note(QStringLiteral("Lease terms"), Me, std::nullopt, 10),
            QStringLiteral("Lease terms.odt"), QStringLiteral("application/vnd.oasis.opendocument.text"));
        auto stage = std::make_unique<NotesStage>(ui);
        serveGalleryPictures(stage->rig().images);
        stage->hold(new FilesView(
            ui.env(), stage->rig().services, ItemKind::odyssey, odyssey, QStringLiteral("Close")));
        return stage;
    },
    [](const QWidget& shown) { return picturesLoaded(shown, { QStringLiteral("gallery/summit.jpg") }); } } };

const GalleryRegistration noteSheet { { QStringLiteral("note-detail-sheet"), QSize(440, 320),
    [](UiEnvironment&) -> std::unique_ptr<QWidget> {
        ThreadNote note { QUuid::createUuid(),
            QStringLiteral("Route map for Sunday's long run, with the water stops "
                           "marked. Meet at the east gate at 7:30."),
            Partner, QStringLiteral("Sam"), std::nullopt, std::nullopt, Clock::now().addSecs(-3600),
            std::nullopt, false, Clock::now().addSecs(-3600) };
        auto sheet = std::make_unique<NoteDetailSheet>(note);
        sheet->setWindowFlags(Qt::Widget);
        return sheet;
    } } };

const GalleryRegistration viewer { { QStringLiteral("attachment-viewer"), QSize(760, 560),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        auto stage = std::make_unique<NotesStage>(ui);
        stage->rig().images.serve(QStringLiteral("gallery/summit.jpg"),
            ServedAttachmentImages::photo(QColor(92, 148, 222), QColor(70, 120, 64), QSize(1600, 1200)));
        LocalNoteAttachment* file = Writer { ui, ui.context(), ItemKind::goal, QUuid() }.attach(
            QUuid::createUuid(), QStringLiteral("summit.jpg"), QStringLiteral("image/jpeg"));
        auto* dialog = new AttachmentViewer(stage->rig().images, *file, stage.get());
        dialog->setWindowFlags(Qt::Widget);
        stage->hold(dialog);
        return stage;
    },
    [](const QWidget& shown) {
        const auto* label = shown.findChild<QLabel*>(QStringLiteral("viewerPicture"));
        return label && !label->pixmap().isNull();
    } } };

// A video started in its row, from the sample a download would have left in the cache.
const GalleryRegistration notesVideoPlaying { { QStringLiteral("notes-video-playing"), QSize(640, 760),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        ui.signInOffline(Me);
        const QUuid goal = makeGoal(ui);
        Writer write { ui, ui.context(), ItemKind::goal, goal };
        const QUuid clip = write.note(
            QStringLiteral("The last kilometre, filmed by Sam"), Partner, QStringLiteral("Sam"), 30);
        LocalNoteAttachment* video = write.attach(clip, QStringLiteral("finish.webm"),
            QStringLiteral("video/webm"), 2, QStringLiteral("gallery/finish_thumb.jpg"));
        const QString cache = QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
                                  .filePath(QStringLiteral("videos"));
        QDir().mkpath(cache);
        const QString copy = QDir(cache).filePath(AttachmentRules::upperId(video->localId()) + ".webm");
        QFile::remove(copy);
        QFile::copy(QStringLiteral(VEYRUNE_MEDIA_SAMPLES "/sample-vp8.webm"), copy);
        auto stage = std::make_unique<NotesStage>(ui);
        serveGalleryPictures(stage->rig().images);
        auto* view = new NotesView(ui.env(), stage->rig().services, ItemKind::goal, goal);
        stage->hold(view);
        // Started as a user starts it: a click on the row's play mark once the row is laid out.
        QTimer::singleShot(0, view, [view] {
            QListView& list = view->list();
            const QModelIndex first = list.model()->index(0, 0);
            const NoteRowLayout row = view->rows().layoutOf(
                list.visualRect(first).adjusted(0, 0, 0, -NoteRowLayout::RowSpacing), 0, list.font());
            if (!row.previews.isEmpty())
                Ui::click(*list.viewport(), row.previews.first().box.center());
        });
        return stage;
    },
    [](const QWidget& shown) {
        const auto* view = shown.findChild<NotesView*>();
        return view && view->inlinePlayer() && view->inlinePlayer()->isVisible();
    } } };

const GalleryRegistration videoWindow { { QStringLiteral("video-window"), QSize(800, 500),
    [](UiEnvironment&) -> std::unique_ptr<QWidget> {
        auto player = std::make_unique<InlineVideoPlayer>();
        player->showProblem(QStringLiteral("Download failed: Could not connect to the server."));
        return player;
    } } };

} // namespace
