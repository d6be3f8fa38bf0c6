#pragma once

#include "Support/StoreFixture.h"

#include "Veyrune/App/StoreWrite.h"

#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/LocalTaskStep.h"
#include "Veyrune/Models/LocalTimeBlock.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"

// A store with a pinned present (Wednesday 10 June 2026, 10:00 in Berlin)
// and settings of its own, and small makers for the records the panel lists.
class UnscheduledFixture : public StoreFixture
{
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        Clock::setNow(now);
    }
    void TearDown() override
    {
        Clock::reset();
        StoreFixture::TearDown();
    }

    // The panel's writes, without a sync.
    StoreWrite writer() { return StoreWrite(context(), QStringLiteral("[Test]"), AfterSave::NextSync); }

    LocalTask* task(const QString& title)
    {
        return context().create<LocalTask>(QUuid::createUuid(), title, std::nullopt);
    }
    LocalGoal* goal(const QString& title)
    {
        return context().create<LocalGoal>(QUuid::createUuid(), title, std::nullopt);
    }
    LocalEvent* event(const QString& title)
    {
        return context().create<LocalEvent>(
            QUuid::createUuid(), title, std::nullopt, std::nullopt, std::nullopt);
    }
    // A step of `parent`, last in its list.
    template <typename Step, typename Parent>
    Step* stepOf(Parent& parent, const QString& title)
    {
        auto* step = context().create<Step>(QUuid::createUuid(), parent.localId(), title, 0);
        auto steps = parent.steps();
        steps.append(step);
        parent.setSteps(steps);
        return step;
    }
    LocalTaskStep* taskStep(LocalTask& parent, const QString& title)
    {
        return stepOf<LocalTaskStep>(parent, title);
    }
    LocalStep* goalStep(LocalGoal& parent, const QString& title) { return stepOf<LocalStep>(parent, title); }
    void block(const QUuid& entity, const QString& type)
    {
        context().create<LocalTimeBlock>(
            QUuid::createUuid(), entity, type, now.addDays(1), now.addDays(1).addSecs(1800), 1, 2, now, true);
    }
    void save() { ASSERT_TRUE(context().save().ok()); }
    static QDateTime berlin(int day, int hour, int minute = 0)
    {
        return QDateTime(QDate(2026, 6, day), QTime(hour, minute), QTimeZone("Europe/Berlin"));
    }

    UserDefaults settings { dir.filePath(QStringLiteral("settings.json")) };
};
