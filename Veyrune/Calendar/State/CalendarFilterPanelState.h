#pragma once

#include "CalendarColors.h"

#include "Veyrune/App/StoreWrite.h"
#include "Veyrune/Models/LocalEntityTypeColor.h"
#include "Veyrune/Platform/Persistence/LiveQuery.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>

class CalendarFilters;
class LocalCategory;
class LocalTag;
struct AppEnvironment;

// The rules of the calendar's filter panel: the categories and tags it
// lists, which of them it shows ticked, the choices that tick or clear a
// whole section, and the colours of kinds and categories with what a colour
// picked there stores. The filters themselves are the main window's, so they
// survive the panel; the panel's widgets read and write them through this.
// Main thread only.
class CalendarFilterPanelState : public QObject
{
    Q_OBJECT

public:
    struct Category
    {
        QUuid id;
        QString name;
        // Its own colour, gray when it has none a colour can be read from.
        QColor color;
    };
    struct Tag
    {
        QUuid id;
        QString name;
    };

    // `categories` and `tags` are the window's live queries of every row, so
    // the panel lists what the rest of the window does.
    CalendarFilterPanelState(AppEnvironment& env, CalendarFilters& filters,
        LiveQuery<LocalCategory>& categories, LiveQuery<LocalTag>& tags, QObject* parent = nullptr);

    CalendarFilters& filters() const { return m_filters; }

    QList<Category> categories();
    QList<Tag> tags();

    // The filters hold what is switched off; the panel ticks what is shown.
    bool isCategoryShown(const QUuid& id) const;
    void setCategoryShown(const QUuid& id, bool shown);
    bool isTagShown(const QUuid& id) const;
    void setTagShown(const QUuid& id, bool shown);

    // A section's "Select All" and "Deselect All", over what is listed now.
    void showEveryKind();
    void hideEveryKind();
    void showEveryCategory();
    void hideEveryCategory();
    void showEveryTag();
    void hideEveryTag();

    // The kinds' colours as stored now, the defaults where none is.
    CalendarColors kindColors();
    // Stores the colour picked for a kind or a category and syncs it; a
    // failed save is shown in the window's toast, a cancelled pick (an
    // invalid colour) or a category no longer stored writes nothing.
    void pickKindColor(const QString& entityType, const QColor& color);
    void pickCategoryColor(const QUuid& id, const QColor& color);

Q_SIGNALS:
    // The categories or tags may differ now.
    void catalogChanged();
    // A kind's colour may differ now, from this panel or a sync.
    void kindColorsChanged();

private:
    StoreWrite m_writer;
    CalendarFilters& m_filters;
    LiveQuery<LocalCategory>& m_categories;
    LiveQuery<LocalTag>& m_tags;
    LiveQuery<LocalEntityTypeColor> m_kindColors;
};
