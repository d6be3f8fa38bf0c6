#pragma once

#include "UnscheduledItem.h"

#include "Veyrune/Calendar/DraggableCalendarEvent.h"
#include "Veyrune/Platform/Foundation/KeyedListModel.h"

#include <QColor>

class ModelContext;
class UnscheduledPanelState;

// One row of the unscheduled panel, as the values it shows.
struct UnscheduledListRow
{
    UnscheduledItem item;
    QUuid id;
    QString title;
    QString kindText;
    QString iconName;
    QColor color;
    bool isStep = false;
    std::optional<qint64> priority;
    std::optional<qint64> difficulty;
    qint64 durationMinutes = 60;
    std::optional<TimeOfDayType> timeOfDay;
    bool supportsBlocks = false;
    qint64 splitCount = 1;

    // What the row shows, its split aside.
    bool showsAs(const UnscheduledListRow& other) const;
    // The split chosen on the row stays while the item may still be split.
    void keepChoicesOf(const UnscheduledListRow& kept);
};

// The unscheduled panel's rows for a list view, one per item of the panel's
// list in its order, each held as the values its row shows. It is empty
// until follow() is called, and from then on it follows the panel's list by
// change: rows of items that left are removed, new ones inserted, a new sort
// moves the rows, and a row whose shown values changed says so; nothing is
// rebuilt. A row also keeps what is chosen on it alone: its split, which is
// never stored and stays with its item across every change.
class UnscheduledListModel : public KeyedListModel<UnscheduledListRow>
{
    Q_OBJECT

public:
    enum Role {
        IdRole = Qt::UserRole + 1, // QUuid of the item (a step's own)
        KindTextRole, // "Goal Step • Learn Rust": its kind and what it belongs to
        IconRole, // the kind's symbol's name
        ColorRole, // QColor: the kind's calendar colour
        IsStepRole, // bool
        PriorityRole, // qint64, invalid when none
        DifficultyRole, // qint64, invalid when none
        DurationRole, // qint64: the minutes chosen
        DurationTextRole, // "1.5h"
        TimeOfDayTextRole, // "Evening", "Not Set"
        SupportsBlocksRole, // bool: may be split into blocks
        SplitCountRole, // qint64, 1 for none
        SplitTextRole, // "No Split", "3 Blocks"
    };

    UnscheduledListModel(UnscheduledPanelState& panel, ModelContext& context, QObject* parent = nullptr);

    // Takes the panel's list as it stands now, and every change of it from now on.
    void follow();
    bool follows() const { return m_follows; }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    const UnscheduledItem& item(int at) const { return row(at).item; }
    std::optional<TimeOfDayType> timeOfDay(int at) const { return row(at).timeOfDay; }
    // The row's new length or time of day shows at once and is stored.
    void chooseDuration(int row, qint64 minutes);
    void chooseTimeOfDay(int row, std::optional<TimeOfDayType> value);
    void chooseSplit(int row, qint64 count);
    // What a drag of the row carries now: the chosen length and split.
    DraggableCalendarEvent payload(int row) const;

    // "15m", "1h", "1.5h".
    static QString formatDuration(qint64 minutes);
    static QList<qint64> durationOptions();
    static QList<TimeOfDayType> timeOfDayOptions();
    static QString timeOfDayText(std::optional<TimeOfDayType> value);
    // "No Split", "2 Blocks"; a row splits into one to five.
    static QString splitText(qint64 count);
    static constexpr qint64 MaxSplit = 5;

private:
    Row rowOf(const UnscheduledItem& item, const QColor& color) const;
    void sync();

    UnscheduledPanelState& m_panel;
    ModelContext& m_context;
    bool m_follows = false;
};
