#pragma once

#include "CardContent.h"
#include "SidebarSection.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QHashFunctions>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class MergedRows;
class SidebarLists;

// The sidebar's list for the view it shows, flattened into rows: a section's
// header row, its group title row, then its items. It follows the lists: after
// a save or a change of view, sort or filter only the rows that came, went or
// moved are inserted, removed or moved, and only items whose change stamp
// moved are redrawn. Card contents are worked out when a row is first drawn.
// A section too long to hold (see SidebarSection::window) holds only its header
// rows: its item rows are read from the store as they are asked for, and any
// change of the lists resets the rows. A view's sections are all windowed or
// none is, so held item rows come only in a model without windows.
class SidebarListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum class RowType { header, groupTitle, item };
    enum Role {
        RowTypeRole = Qt::UserRole + 1,
        CardRole, // CardContent of an item row
        KindRole, // ItemKind of an item row
        IdRole, // QUuid of an item row
        SelectedRole, // bool: the item is its kind's selection
        SectionKeyRole,
    };

    // What names a row across refreshes: its type, its section, and its item in it.
    struct RowKey
    {
        RowType type = RowType::item;
        QString section;
        QUuid id;
        friend bool operator==(const RowKey&, const RowKey&) = default;
        friend size_t qHash(const RowKey& key, size_t seed = 0)
        {
            return qHashMulti(seed, int(key.type), key.section, key.id);
        }
    };

    // The selected item of a kind, which its row shows.
    using Selection = std::function<std::optional<QUuid>(ItemKind)>;

    SidebarListModel(SidebarLists& lists, Selection selection, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    RowType rowType(int row) const;
    const SidebarSection& sectionOf(int row) const;
    std::optional<CombinedItem> itemAt(int row) const;
    // The row of an item in the section with that key; -1 when not listed.
    int rowOf(const QString& sectionKey, const QUuid& id) const;
    // The item's position within its section.
    qsizetype positionInSection(int row) const;
    RowKey rowKey(int row) const;
    // The rows before this one are named without reading the store.
    int namedRows() const;
    // The header and group title rows, in order: every other row is an item. Found from the held
    // rows and the windows' counts, without a look at any window's rows.
    std::vector<int> titleRows() const;
    // The first row whose item is its kind's selection; -1 when none is listed.
    int selectedRow() const;

    // Reads the lists again and applies the difference.
    void refresh();
    // A selection moved: the rows show it again.
    void selectionMoved();
    // Every card is worked out again when next drawn (the day turned, a
    // step or a link changed).
    void invalidateCards();

    // Largest number of rows that come, go or move before a whole reset is cheaper.
    static constexpr qsizetype ResetThreshold = 2000;
    // Most runs of rows that come or go told one by one (an edit moving a row is two);
    // more are one reset, so that the view lays the list out once.
    static constexpr qsizetype MostRuns = 16;

Q_SIGNALS:
    // Header rows' widgets read their title and sort mode again.
    void headersChanged();

private:
    struct Row
    {
        RowType type = RowType::item;
        int section = 0;
        qsizetype position = 0;
        RowKey key;
        std::optional<CombinedItem> item;
        QDateTime stamp;
        bool pending = false;
        // Worked out when first drawn. Held apart from the row because a card is
        // many times the size of a row and a store of 100,000 items draws a few.
        mutable std::shared_ptr<const CardContent> card;
    };

    // A long section's item rows, read from the store: they follow the first
    // `heldBefore` held rows.
    struct Window
    {
        int section = 0;
        qsizetype heldBefore = 0;
        std::shared_ptr<MergedRows> rows;
    };
    // Where a row lies: a held row, or a row of a window.
    struct Place
    {
        const Window* window = nullptr;
        qsizetype index = 0;
    };

    std::vector<Row> rowsOf(const QList<SidebarSection>& sections) const;
    void apply(std::vector<Row> next);
    void reset(std::vector<Row> next);
    void applyWindowed(QList<SidebarSection> sections, std::vector<Row> next);
    Place placeOf(int row) const;
    // The first row of the window.
    int firstRowOf(const Window& window) const;
    // The row, held or read from the window; none past what the store holds now.
    const Row* rowAt(int row) const;
    const Row* windowRow(int row, const Window& window, qsizetype position) const;

    SidebarLists& m_lists;
    Selection m_selection;
    QList<SidebarSection> m_sections;
    std::vector<Row> m_rows;
    // In the order of their sections.
    std::vector<Window> m_windows;
    qsizetype m_windowedRows = 0;
    // The windows' rows read so far, by row; dropped when they grow past a few screens' worth.
    mutable std::unordered_map<int, Row> m_windowRows;
};
