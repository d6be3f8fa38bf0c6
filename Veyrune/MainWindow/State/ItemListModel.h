#pragma once

#include "Veyrune/MainWindow/Lists/SidebarViewType.h"
#include "Veyrune/Models/ItemKind.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QLocale>
#include <QTimeZone>
#include <QUuid>

#include <optional>

class MainWindowState;

// The rows of one sidebar kind's list as the window's state computes them:
// section headers, then the items of each section. It follows the state's
// lists and sidebar kind.
class ItemListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role {
        KindRole = Qt::UserRole + 1, // ItemKind as int; none for a header
        IdRole, // the item's QUuid
        HeaderRole, // true for a section header
        DetailRole, // the line under the title
        DoneRole, // a completed goal (its row offers to restore it)
    };

    struct Row
    {
        bool header = false;
        QString title;
        // The line under the title: this text, then the day when there is one.
        QString detail;
        std::optional<QDateTime> day;
        std::optional<ItemKind> kind;
        QUuid id;
        // A done goal, which comes back when restored; no other kind is restored.
        bool done = false;
    };

    explicit ItemListModel(MainWindowState& state, QObject* parent = nullptr);

    // The kind it lists; by default the one the sidebar shows.
    void setView(std::optional<SidebarViewType> view);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    const Row& row(int index) const { return m_rows.at(index); }
    // The row of that item, or -1.
    int rowOf(ItemKind kind, const QUuid& id) const;

    // Computes the rows again; requests made while it waits come to one.
    void refresh();
    // Computes the rows now (the first list is there before the first paint).
    void refreshNow();

private:
    QString detailOf(const Row& row) const;

    MainWindowState& m_state;
    std::optional<SidebarViewType> m_view;
    QList<Row> m_rows;
    bool m_refreshQueued = false;
    // Read once: a time zone looked up per row costs more than the row.
    QLocale m_locale;
    QTimeZone m_zone = QTimeZone::systemTimeZone();
};
