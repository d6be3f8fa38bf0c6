// Opening the notes of a goal with 1,000 notes and 200 image attachments
// until the first screen is laid out with its thumbnails (decoded off the
// main thread), against a plain QListView of the same note texts, shown and
// painted. The difference is what the thread's rows, previews and composer
// cost over the least a list of those texts costs.
//
// Pictures are served from memory as the storage would send its 400×400
// renditions; each iteration starts with an empty picture cache, so every
// thumbnail on the first screen is decoded again.
#include "Support/UiEnvironment.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalNote.h"
#include "Veyrune/Models/LocalNoteAttachment.h"
#include "Veyrune/Notes/NoteRowDelegate.h"
#include "Veyrune/Notes/NotesServices.h"
#include "Veyrune/Notes/NotesView.h"
#include "Veyrune/Notes/State/AttachmentImages.h"
#include "Veyrune/Notes/State/MediaProbe.h"
#include "Veyrune/Notes/State/NoteThreadState.h"
#include "Veyrune/Notes/VideoWindows.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include "RatioReporter.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QListView>
#include <QPainter>
#include <QStringListModel>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

namespace {

constexpr int NoteCount = 1000;
constexpr int PictureEvery = 5; // 200 of the 1,000 notes carry a picture

UiEnvironment& environment()
{
    static UiEnvironment ui;
    return ui;
}

QUuid& goalId()
{
    static QUuid id;
    return id;
}

QByteArray rendition()
{
    QImage image(400, 300, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 0, 300);
    gradient.setColorAt(0, QColor(92, 148, 222));
    gradient.setColorAt(1, QColor(70, 120, 64));
    painter.fillRect(image.rect(), gradient);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 80);
    return bytes;
}

// The storage's renditions, from memory.
class ServedImages final : public AttachmentImages
{
public:
    using AttachmentImages::AttachmentImages;

protected:
    QCoro::Task<std::optional<QByteArray>> fetch(QString, Size) override
    {
        static const QByteArray bytes = rendition();
        co_return bytes;
    }
};

class NoProbe final : public MediaProbe
{
public:
    QCoro::Task<MediaFacts> facts(QString) override { co_return MediaFacts {}; }
    QCoro::Task<std::optional<QByteArray>> thumbnail(QString) override { co_return std::nullopt; }
};

void makeStore()
{
    ModelContext& context = environment().context();
    auto* goal
        = context.create<LocalGoal>(QUuid::createUuid(), QStringLiteral("Run the marathon"), std::nullopt);
    const QDateTime start = QDateTime::currentDateTimeUtc();
    for (int i = 0; i < NoteCount; ++i) {
        auto* note = context.create<LocalNote>(QUuid::createUuid(),
            QStringLiteral("Training note %1: an easy run, legs fine, the weather mild.").arg(i),
            goal->localId(), std::nullopt, QStringLiteral("Sam"), std::nullopt, std::nullopt);
        note->setCreatedAt(start.addSecs(-60 * i));
        note->setLastSeenAt(start);
        if (i % PictureEvery == 0)
            context.create<LocalNoteAttachment>(QUuid::createUuid(), note->localId(), QUuid::createUuid(),
                QStringLiteral("run-%1.jpg").arg(i), QStringLiteral("bench/run-%1.jpg").arg(i), 120'000,
                QStringLiteral("image/jpeg"), QStringLiteral("jpg"), std::nullopt, std::nullopt, std::nullopt,
                std::nullopt, QStringLiteral("approved"));
    }
    if (!context.save())
        qFatal("the benchmark's store does not save");
    goalId() = goal->localId();
}

QWidget& detailColumn()
{
    static QWidget* column = [] {
        auto* made = new QWidget;
        made->resize(760, 900);
        auto* layout = new QVBoxLayout(made);
        layout->setContentsMargins(0, 0, 0, 0);
        made->show();
        return made;
    }();
    return *column;
}

// Whether the list shows its first screen and every picture of those rows is
// decoded. A row has its place once its batch is measured, but the list
// shows rows only where it finds them, which it does once it has measured
// every row of the thread.
bool firstScreenPictured(NotesView& view, AttachmentImages& images)
{
    QListView& list = view.list();
    const QRect screen = list.viewport()->rect();
    QModelIndex index = list.indexAt(screen.topLeft());
    if (!index.isValid())
        return false;
    for (; index.isValid() && list.visualRect(index).intersects(screen);
         index = index.siblingAtRow(index.row() + 1)) {
        for (LocalNoteAttachment* file :
            view.state().attachments().of(view.state().notes().at(index.row()).id)) {
            if (!images.isLoaded(file->filePath(), AttachmentImages::Size::Preview))
                return false;
        }
    }
    return true;
}

void settleDeletions()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_OpenNotes_PlainList(benchmark::State& state)
{
    QWidget& column = detailColumn();
    ModelContext& context = environment().context();
    for (auto _ : state) {
        FetchDescriptor<LocalNote> notes;
        notes.sortBy = { { QStringLiteral("createdAt"), Qt::DescendingOrder } };
        QStringList texts;
        const Result<QList<LocalNote*>> fetched = context.fetch(notes);
        for (const LocalNote* note : fetched.value())
            texts.append(note->text());
        auto* list = new QListView(&column);
        list->setModel(new QStringListModel(texts, list));
        column.layout()->addWidget(list);
        list->show();
        benchmark::DoNotOptimize(list->grab());
        state.PauseTiming();
        delete list;
        settleDeletions();
        state.ResumeTiming();
    }
}

void BM_OpenNotes_Thread(benchmark::State& state)
{
    QWidget& column = detailColumn();
    UiEnvironment& ui = environment();
    NoProbe probe;
    VideoWindows videos(ui.backend().storage());
    for (auto _ : state) {
        state.PauseTiming();
        ServedImages images(ui.backend().storage());
        NotesServices services { probe, images, videos };
        state.ResumeTiming();
        auto* view = new NotesView(ui.env(), services, ItemKind::goal, goalId());
        column.layout()->addWidget(view);
        view->show();
        benchmark::DoNotOptimize(view->grab());
        QElapsedTimer waited;
        waited.start();
        while (!firstScreenPictured(*view, images) && waited.elapsed() < 10'000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        benchmark::DoNotOptimize(view->grab());
        state.PauseTiming();
        delete view;
        settleDeletions();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_OpenNotes_PlainList)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_OpenNotes_Thread)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    makeStore();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio(
        "Notes view / a plain list of the same texts, 1,000 notes with 200 pictures, first screen "
        "with its thumbnails",
        "BM_OpenNotes_Thread", "BM_OpenNotes_PlainList", 3.0);
    return 0;
}
