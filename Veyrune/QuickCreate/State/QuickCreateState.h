#pragma once

#include "DetectedFields.h"
#include "QuickCreateForm.h"

#include "Veyrune/Platform/Foundation/Result.h"
#include "Veyrune/Scheduling/Language/EntryPrompts.h"

#include <QObject>
#include <QUuid>

class ModelContext;

// The quick-create sheet's state: the form, a reading of the title at every
// change, the tracking question a reading may leave, and the preview of what
// a reading found. Every value has two sources: what the user chose by hand
// and what the last reading found. A reading overlays the hand values, and
// the next one replaces that overlay whole, so a detail an earlier sentence
// named does not outlive it; a hand choice stays under every reading.
class QuickCreateState : public QObject
{
    Q_OBJECT

public:
    QuickCreateState(ModelContext& context, const QDateTime& initialDate, QObject* parent = nullptr);

    // What Create would store.
    QuickCreateForm form() const;

    // ---- the user's edits
    void setTitle(const QString& title);
    void chooseType(QuickCreateEntityType type);
    void chooseStart(const QDateTime& start);
    // The start of the day after `now`'s, or of `now`'s own day where the
    // calendar has no next day.
    void chooseTomorrow(const QDateTime& now);
    void chooseDuration(qint64 value, const QString& unit);
    void chooseBlockCount(qint64 count);
    void setLocation(const QString& location);
    void setAttendees(const QString& attendees);
    void chooseHabitTarget(qint64 value);
    void setNotes(const QString& notes);

    // ---- what the form shows
    bool showsDuration() const;
    bool showsLocation() const;
    bool showsAttendees() const;
    bool showsHabitTarget() const;
    bool showsPreview() const { return m_previewShown && m_intent; }
    void closePreview();
    bool showsExamples() const { return m_examplesShown; }
    void toggleExamples();
    void chooseExample(const QString& sentence);
    QList<DetectedChip> chips() const;
    std::optional<ConfidenceBadge> badge() const;

    // ---- the tracking question
    bool asksTracking() const { return m_trackingIntent.has_value(); }
    void answerTracking(TrackingChoice choice);
    void dismissTracking();

    // ---- Create
    // A title, and nothing made by this sheet yet.
    bool canCreate() const;
    // Stores the item and its blocks. A failed save is rolled back and the
    // state kept, so the sheet can stay open for a retry.
    Result<QUuid> create();

Q_SIGNALS:
    void changed();

private:
    // What the last reading put into the form.
    struct Reading
    {
        std::optional<QDateTime> start;
        std::optional<qint64> durationValue;
        std::optional<QString> durationUnit;
        std::optional<QString> location;
        std::optional<QString> attendees;
        std::optional<qint64> habitTargetValue;
        std::optional<QString> habitTargetUnit;
        std::optional<qint64> blockCount;
    };
    // `answeredAs`: the kind a tracking answer chose, whose rows alone take the reading.
    static Reading readingOf(const ScheduleIntent& intent, std::optional<QuickCreateEntityType> answeredAs);
    void read(const QString& text);
    void placeBlocks(const QuickCreateForm& form, const QUuid& id, const QString& entityType);

    ModelContext& m_context;
    QuickCreateForm m_hand;
    Reading m_reading;
    std::optional<ScheduleIntent> m_intent;
    std::optional<ScheduleIntent> m_trackingIntent;
    bool m_previewShown = false;
    bool m_examplesShown = false;
    bool m_created = false;
};
