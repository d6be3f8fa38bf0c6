#pragma once

#include "DetailSection.h"

#include <QScrollArea>

#include <QHash>

class QVBoxLayout;
class SectionVisibility;

// The scrolling column of a detail screen's sections, in the order they are
// added. A section whose switch is off is hidden and takes no space; turning
// it on shows it in its place at once (and loads it).
class DetailPage : public QScrollArea
{
    Q_OBJECT

public:
    explicit DetailPage(SectionVisibility& visibility, QWidget* parent = nullptr);

    // Takes the section; its kind's switch decides whether it shows.
    void addSection(DetailSection* section);
    // A widget of the kind's own between the sections (it is always shown).
    void addWidget(QWidget* widget);

    QList<DetailSection*> sections() const { return m_sections; }
    // The sections shown now, in order.
    QList<DetailSection*> shownSections() const;
    // Writes every section's waiting edits.
    void saveAll();

private:
    void apply(DetailSectionKind kind, bool shown);

    SectionVisibility& m_visibility;
    QWidget* m_content;
    QVBoxLayout* m_column;
    QList<DetailSection*> m_sections;
};
