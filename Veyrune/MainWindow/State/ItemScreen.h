#pragma once

#include "DetailScreen.h"

#include "Veyrune/Models/ItemKind.h"

#include <QObject>
#include <QUuid>

#include <functional>
#include <optional>

// A screen of the selected item shown in front of its own screen, with a way
// back: the time tracking of a goal, task or habit (the other kinds track no
// time), or the files of a kind whose notes carry files. It lasts while that
// item stays selected, which the main window's state tells it. Main thread only.
class ItemScreen : public QObject
{
    Q_OBJECT

public:
    // More than an ItemRef: it also names the screen.
    struct Request
    {
        ItemKind kind = ItemKind::goal;
        QUuid id;
        DetailScreen::Type screen = DetailScreen::Type::timeTracking;

        friend bool operator==(const Request&, const Request&) = default;
    };

    // The item of the kind selected now, if any.
    using Selection = std::function<std::optional<QUuid>(ItemKind kind)>;

    explicit ItemScreen(Selection selection, QObject* parent = nullptr);

    const std::optional<Request>& request() const { return m_request; }
    void openTimeTracking(ItemKind kind, const QUuid& id);
    void openFiles(ItemKind kind, const QUuid& id);
    // Back to the item's own screen.
    void close();
    // The selection of the kind moved to `now`.
    void selectionMoved(ItemKind kind, const std::optional<QUuid>& now);

Q_SIGNALS:
    void changed();

private:
    void open(Request request);

    Selection m_selection;
    std::optional<Request> m_request;
};
