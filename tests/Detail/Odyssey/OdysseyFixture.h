#pragma once

#include "Veyrune/Detail/Odyssey/State/MemberPartners.h"
#include "Veyrune/Detail/State/PartnerService.h"

#include <QString>

#include <memory>

class LocalAppointment;
class LocalEvent;
class LocalGoal;
class LocalHabit;
class LocalOdyssey;
class LocalTask;
class ModelContext;

// Odysseys and their members for the odyssey screen's tests and gallery.
namespace OdysseyFixture {

LocalOdyssey* bare(ModelContext& context, const QString& title = QStringLiteral("Move to Lisbon"));

// A member of each kind, with the odyssey's id (and its place, when given).
LocalGoal* goal(ModelContext& context, const LocalOdyssey& odyssey, const QString& title,
    std::optional<qint64> order = std::nullopt);
LocalTask* task(ModelContext& context, const LocalOdyssey& odyssey, const QString& title,
    std::optional<qint64> order = std::nullopt);
LocalEvent* event(ModelContext& context, const LocalOdyssey& odyssey, const QString& title,
    std::optional<qint64> order = std::nullopt);
LocalAppointment* appointment(ModelContext& context, const LocalOdyssey& odyssey, const QString& title,
    std::optional<qint64> order = std::nullopt);
LocalHabit* habit(ModelContext& context, const LocalOdyssey& odyssey, const QString& title,
    std::optional<qint64> order = std::nullopt);

// An odyssey as a busy user has it: a description, under way, priority 7,
// dates, and two members of every kind with their details filled in.
// Saved.
LocalOdyssey* full(ModelContext& context);

// Two contributors answered from memory, in the odyssey's words.
std::unique_ptr<PartnerService> partners();
// Every member's partners answered from memory: two people each.
MemberPartners::Fetch memberPartners();

} // namespace OdysseyFixture
