#pragma once

// What the detail screens' opening benchmarks share: a store of many items
// with one busy item (200 steps, 50 notes, tags, an app), the store reopened
// for each iteration, the program's services over that connection, the main
// window's detail column, and the baseline every screen is held against, a
// plain Qt page of the same content (a label per field, one list view of the
// steps and notes) built from the same store.
#include "Support/UiEnvironment.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Models/LocalTag.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <QDateTime>
#include <QStringList>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace DetailOpening {

constexpr int ItemCount = 10'000;
constexpr int StepCount = 200;
constexpr int NoteCount = 50;

UiEnvironment& environment();

// The store as a newly opened connection sees it: no row made into an object yet.
std::unique_ptr<ModelContainer> openStore();

// The program's services over another connection to the store.
AppEnvironment environmentOver(ModelContext& context);

// The main window's detail column, shown once.
QWidget& detailColumn();

QString dateText(const std::optional<QDateTime>& when);

// The baseline: every field as a label, the rows in one list view, in the
// detail column.
QWidget* plainPage(QWidget& column, const QStringList& fields, const QStringList& rows);

// Times opening what `open` puts in the detail column over a newly opened
// store, until it is laid out and painted; the store's opening and the
// page's closing stay outside the timing.
using Opener = std::function<QWidget*(ModelContext& context, AppEnvironment& env, QWidget& column)>;
void measureOpening(benchmark::State& state, const Opener& open);

// One kind's busy item among ItemCount others, and the baseline's reading of it.
template <ItemKind K>
struct Kind
{
    using Family = ItemFamily<K>;
    using Item = typename Family::Item;

    // The rows of `Model` that name the item.
    template <typename Model>
    static QList<Model*> rowsOf(ModelContext& context, const QUuid& id)
    {
        FetchDescriptor<Model> descriptor;
        descriptor.predicate = Predicate::equal(Family::timerColumn.toString(), id);
        return context.fetch(descriptor).value();
    }

    // Saves the store and returns the busy item's id; `dress` gives it its dates and target.
    static QUuid makeStore(const QString& title, const std::function<void(Item&)>& dress)
    {
        ModelContext& context = environment().context();
        const QDateTime start = QDateTime::currentDateTimeUtc();
        for (int i = 0; i < ItemCount; ++i) {
            auto* other = context.create<Item>(QUuid::createUuid(), QStringLiteral("Item %1").arg(i),
                QStringLiteral("Why item %1 matters").arg(i));
            other->setUpdatedAt(start.addSecs(-i));
            other->setTargetDate(start.addDays(i % 90));
            other->setPriority(i % 10 + 1);
        }
        auto* item
            = context.create<Item>(QUuid::createUuid(), title, QStringLiteral("Everything by the 30th"));
        dress(*item);
        QList<typename Family::Step*> steps;
        for (int i = 0; i < StepCount; ++i) {
            auto* step = context.create<typename Family::Step>(
                QUuid::createUuid(), item->localId(), QStringLiteral("Step %1").arg(i), i);
            step->setDueDate(start.addDays(i - 20));
            step->setCompleted(i < 40);
            steps.append(step);
        }
        item->setSteps(steps);
        for (int i = 0; i < NoteCount; ++i)
            context.create<typename Family::Note>(QUuid::createUuid(), QStringLiteral("Note %1").arg(i),
                item->localId(), std::nullopt, std::nullopt, std::nullopt, std::nullopt);
        for (const char* name : { "writing", "deep work" }) {
            auto* tag = context.create<LocalTag>(
                QUuid::createUuid(), QString::fromLatin1(name), std::nullopt, std::nullopt, std::nullopt);
            context.create<typename Family::TagLink>(item->localId(), tag->localId(), start);
        }
        auto* app = context.create<typename Family::App>(QUuid::createUuid(), item->localId(),
            QStringLiteral("Editor"), QStringLiteral("/usr/share/applications/editor.desktop"),
            QStringLiteral("editor.desktop"));
        Family::setApps(*item, { app });
        if (!context.save())
            qFatal("the benchmark's store does not save");
        checkRows(item->localId());
        return item->localId();
    }

    // The baseline reads what the screen shows; an empty read would flatter it.
    static void checkRows(const QUuid& id)
    {
        const auto store = openStore();
        ModelContext& context = store->mainContext();
        const qsizetype items = context.fetchUnique<Item>(id).value() ? 1 : 0;
        const qsizetype rows = items + rowsOf<typename Family::Step>(context, id).size()
            + rowsOf<typename Family::Note>(context, id).size()
            + rowsOf<typename Family::TagLink>(context, id).size()
            + rowsOf<typename Family::CategoryLink>(context, id).size()
            + rowsOf<typename Family::App>(context, id).size();
        if (rows != 1 + StepCount + NoteCount + 2 + 1)
            qFatal("the baseline does not read the item's rows");
    }

    // The plain page of the item: its fields, links and apps as labels, its steps and notes in one list.
    static QWidget* plainPageOf(ModelContext& context, const QUuid& id, QWidget& column)
    {
        Item* item = context.fetchUnique<Item>(id).value();
        QStringList fields { item->title(), item->desc().value_or(QString()),
            item->status().value_or(QString()), QString::number(item->priority().value_or(1)),
            QString::number(item->difficulty().value_or(1)), dateText(item->startDate()),
            dateText(item->targetDate()), item->timeOfDayType().value_or(QString()),
            QString::number(item->targetDurationValue().value_or(0)) + u' '
                + item->targetDurationUnit().value_or(QString()),
            item->repeatsPer().value_or(QString()) };
        QStringList links;
        for (const auto* tag : rowsOf<typename Family::TagLink>(context, id))
            links.append(tag->compoundId());
        for (const auto* category : rowsOf<typename Family::CategoryLink>(context, id))
            links.append(category->compoundId());
        fields.append(links.join(u", "));
        QStringList apps;
        for (const auto* app : Family::apps(*item))
            apps.append(app->appName());
        fields.append(apps.join(u", "));
        QStringList rows;
        for (const auto* step : item->steps())
            rows.append(step->title() + u' ' + dateText(step->dueDate()));
        for (const auto* note : rowsOf<typename Family::Note>(context, id))
            rows.append(note->text());
        return plainPage(column, fields, rows);
    }

    static void measurePlainPage(benchmark::State& state, const QUuid& id)
    {
        measureOpening(state, [&id](ModelContext& context, AppEnvironment&, QWidget& column) {
            return plainPageOf(context, id, column);
        });
    }
};

} // namespace DetailOpening
