#pragma once

#include "Veyrune/Platform/Foundation/Result.h"

#include <QString>

#include <type_traits>
#include <utility>

class ModelContext;
class AppNotices;
class SyncService;
struct AppEnvironment;

// Whether a saved change asks for a sync of its own, said where the writer
// is made. Two types rather than one enum: a writer without the environment
// has no sync to ask, and asking for one there does not compile.
namespace AfterSave {
struct SyncNow
{ };
struct Pending
{ };
// An unforced sync is requested once the save succeeded; the sync engine's
// guards and throttle decide when it runs.
inline constexpr SyncNow Sync;
// No sync of its own: the change waits, pending, for the next one.
inline constexpr Pending NextSync;
} // namespace AfterSave

// What one write of a user's action came to: nothing to write (the item is
// gone, the value was already there), saved, or failed with the words to show.
class [[nodiscard]] Written
{
public:
    enum class Outcome { nothing, saved, failed };

    static Written nothing() { return Written(Outcome::nothing, {}); }
    static Written saved() { return Written(Outcome::saved, {}); }
    static Written failed(QString message) { return Written(Outcome::failed, std::move(message)); }

    Outcome outcome() const { return m_outcome; }
    bool isSaved() const { return m_outcome == Outcome::saved; }
    bool isFailed() const { return m_outcome == Outcome::failed; }
    // "Your change could not be saved: …" for a failed write; empty otherwise.
    const QString& message() const { return m_message; }
    // The failure in its words; nothing to write counts as done.
    Result<void> result() const;

private:
    Written(Outcome outcome, QString message)
        : m_outcome(outcome)
        , m_message(std::move(message))
    { }

    Outcome m_outcome;
    QString m_message;
};

// The one path by which a user's action writes the store: the change is
// made, the store saved; a failed save leaves the store and every object in
// it at the last saved state (nothing half made stays for a later save to
// write, so a retry starts clean), is logged under the writer's tag and comes
// back as words for the screen. Only after a successful save is the sync the
// writer was made with requested, and only then may the screen show its
// success ("Undo", a closed sheet, a moved block).
//
// A change that finds nothing to do returns false and nothing is saved; it
// must then have changed nothing. A change that can be refused returns a
// Result: a refusal undoes whatever the change made so far and comes back as
// a failure in the refusal's own words, with nothing saved.
class StoreWrite
{
public:
    // A writer of a screen's actions, which can show a failure in the
    // window's toast (writeAndTell()).
    StoreWrite(AppEnvironment& env, QString tag, AfterSave::SyncNow);
    StoreWrite(AppEnvironment& env, QString tag, AfterSave::Pending);
    // A writer below the screens' environment.
    StoreWrite(ModelContext& context, QString tag, AfterSave::Pending);

    // The change (void; bool: false when there was nothing to write; or
    // Result<void>: refused), then the save.
    template <typename Change>
    Written write(Change&& change) const;
    // The changes made so far saved as write() saves them.
    Written save() const;
    // write(), with a failure shown in the window's toast: for actions whose
    // screen has no place of its own for the message.
    template <typename Change>
    Written writeAndTell(Change&& change) const;

    // Shows a failed write in the window's toast (nothing for the others,
    // nor for a writer made without the environment).
    void tell(const Written& written) const;

    // The words a failed save is shown in.
    static QString failureText(const QString& reason);

    ModelContext& context() const { return m_context; }

private:
    // Undoes a refused change's edits and answers the refusal.
    Written refused(const QString& message) const;

    ModelContext& m_context;
    // None: the change waits for the next sync.
    SyncService* m_sync = nullptr;
    AppNotices* m_notices = nullptr;
    QString m_tag;
};

template <typename Change>
Written StoreWrite::write(Change&& change) const
{
    using Answer = std::invoke_result_t<Change>;
    if constexpr (std::is_same_v<Answer, bool>) {
        if (!std::forward<Change>(change)())
            return Written::nothing();
    } else if constexpr (std::is_same_v<Answer, Result<void>>) {
        if (const Result<void> made = std::forward<Change>(change)(); !made)
            return refused(made.error().message);
    } else {
        std::forward<Change>(change)();
    }
    return save();
}

template <typename Change>
Written StoreWrite::writeAndTell(Change&& change) const
{
    Written written = write(std::forward<Change>(change));
    tell(written);
    return written;
}
