#include "DetailOpening.h"

#include "Veyrune/Models/AppSchema.h"

#include <QCoreApplication>
#include <QLabel>
#include <QListView>
#include <QLocale>
#include <QStringListModel>
#include <QVBoxLayout>

namespace DetailOpening {

UiEnvironment& environment()
{
    static UiEnvironment ui;
    return ui;
}

std::unique_ptr<ModelContainer> openStore()
{
    auto opened = ModelContainer::open(appSchema(), environment().container().path());
    if (!opened)
        qFatal("the benchmark's store does not open: %s", qPrintable(opened.error().message));
    return std::move(opened).value();
}

AppEnvironment environmentOver(ModelContext& context)
{
    const AppEnvironment& shared = environment().env();
    return { context, shared.sync, shared.backend, shared.defaults, shared.notices, shared.localNotifications,
        shared.theme, shared.images, shared.timers, shared.prompter, shared.reminders, shared.timeCache,
        shared.appLauncher, shared.shortcuts };
}

QWidget& detailColumn()
{
    static QWidget* column = [] {
        auto* made = new QWidget;
        made->resize(860, 1400);
        auto* layout = new QVBoxLayout(made);
        layout->setContentsMargins(0, 0, 0, 0);
        made->show();
        return made;
    }();
    return *column;
}

QString dateText(const std::optional<QDateTime>& when)
{
    return when ? QLocale().toString(*when, QLocale::LongFormat) : QString();
}

QWidget* plainPage(QWidget& column, const QStringList& fields, const QStringList& rows)
{
    auto* page = new QWidget(&column);
    auto* layout = new QVBoxLayout(page);
    for (const QString& field : fields)
        layout->addWidget(new QLabel(field, page));
    auto* list = new QListView(page);
    list->setModel(new QStringListModel(rows, list));
    layout->addWidget(list, 1);
    return page;
}

// The timed part on its own, never inlined, so that an instruction count can
// be taken of it alone (valgrind --tool=callgrind --collect-atstart=no
// --toggle-collect='DetailOpening::openShown*').
[[gnu::noinline]] QWidget* openShown(
    const Opener& open, ModelContext& context, AppEnvironment& env, QWidget& column)
{
    QWidget* page = open(context, env, column);
    column.layout()->addWidget(page);
    page->show();
    // The page as the user first sees it: laid out and painted.
    benchmark::DoNotOptimize(page->grab());
    return page;
}

void measureOpening(benchmark::State& state, const Opener& open)
{
    QWidget& column = detailColumn();
    for (auto _ : state) {
        state.PauseTiming();
        auto store = openStore();
        AppEnvironment env = environmentOver(store->mainContext());
        state.ResumeTiming();
        QWidget* page = openShown(open, store->mainContext(), env, column);
        state.PauseTiming();
        delete page;
        store.reset();
        // What the closed page left to the event loop runs before the next one opens.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

} // namespace DetailOpening
