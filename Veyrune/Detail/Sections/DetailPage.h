#pragma once

#include "DetailSection.h"

#include <QHash>
#include <QLatin1StringView>
#include <QScrollArea>
#include <QStringList>

#include <functional>
#include <optional>
#include <span>
#include <vector>

class QVBoxLayout;
class SectionVisibility;

// The scrolling column of a detail screen's sections, in the order of the
// kind's section list. A section whose switch is off is hidden and takes no
// space; turning it on shows it in its place at once (and loads it).
class DetailPage : public QScrollArea
{
    Q_OBJECT

public:
    // Makes one section from its entry in the kind's list.
    using Factory = std::function<DetailSection*(const SectionInfo&)>;

    explicit DetailPage(SectionVisibility& visibility, QWidget* parent = nullptr);

    // Makes the kind's sections in its list's order, each by the factory of
    // its name; a section the screen gives no factory for is left out.
    void build(const QHash<QString, Factory>& factories);
    // Takes the section; its switch (and its condition, if it has one) decides whether it shows.
    void addSection(DetailSection* section);
    // A rule beside a section's switch, such as who may see it: the section
    // shows only while both hold. Set it before the sections are made.
    void setCondition(const QString& name, std::function<bool()> condition);
    // The room a screen gives one card by its name: between its rows and,
    // where set, on every edge (see DetailSection::setSpacing).
    struct Room
    {
        QLatin1StringView name;
        std::optional<int> padding;
        int spacing;
    };
    // Gives the built cards their rooms; a card without one keeps the default.
    void giveRooms(std::span<const Room> rooms);
    // The room of the page's column: between its cards (or columns) and under the last.
    void setColumnRoom(int spacing, int bottom);
    int columnSpacing() const;
    int columnBottom() const { return m_bottom; }
    // The cards named stand together in a column of their own, `spacing`
    // apart, where the first of them comes; the column takes the page's room
    // around it as one card does, and leaves with its last shown card. Set it
    // before the sections are made.
    void gatherInColumn(const QStringList& names, int spacing);
    // A goal's or task's page: blocks 16 apart with room under the last for
    // the floating "+", the first cards 12 apart in a column of their own.
    void standFirstCardsTogether();
    // Reads the conditions again (after the item or the user changed): a
    // section that comes back on screen loads again.
    void applyConditions();

    QList<DetailSection*> sections() const { return m_sections; }
    // The sections shown now, in order.
    QList<DetailSection*> shownSections() const;
    // Writes every section's waiting edits.
    void saveAll();
    // Where the sections' column lies across the page, as margins from the
    // page's own edges: what sits above the page lines up with it.
    QMargins columnMargins() const;

Q_SIGNALS:
    void columnPlaced();
    // A click landed on the page where no control takes it, between or
    // inside the cards.
    void backgroundClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;
    // The scroll bar coming or going narrows or widens the viewport alone.
    bool viewportEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The sections keep to a reading width, centred, clear of the floating "+".
    void placeColumn();
    void apply(const SectionKey& key, bool shown);
    bool shouldShow(const DetailSection& section) const;
    void show(DetailSection& section, bool shown);
    struct InnerColumn
    {
        QWidget* box = nullptr;
        int spacing = 0;
        QList<DetailSection*> sections;
    };
    InnerColumn* columnOf(const DetailSection& section);
    // The inner column shows while one of its cards does.
    void followCards(InnerColumn& column);

    SectionVisibility& m_visibility;
    QWidget* m_content;
    QVBoxLayout* m_column;
    QList<DetailSection*> m_sections;
    QHash<QString, std::function<bool()>> m_conditions;
    std::vector<InnerColumn> m_innerColumns;
    QHash<QString, std::size_t> m_innerColumnOf;
    int m_bottom = 48;
};
