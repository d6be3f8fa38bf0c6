#pragma once

#include "Veyrune/Theme/PaintedListView.h"

class FeatureRequestListModel;
class Prompter;

// The feature board's cards over a FeatureRequestListModel, drawn by
// FeatureRequestDelegate, as tall as its cards in the page that scrolls. A
// card's title opens or closes it and its vote button votes; an
// administrator's buttons change the status in a sheet or delete after
// asking. From the keyboard Return or Space opens and closes the current
// card, Left and Right step to its buttons, and Alt+S and Alt+D on an open
// card are its administrator's buttons.
class FeatureRequestListView : public PaintedListView
{
    Q_OBJECT

public:
    FeatureRequestListView(FeatureRequestListModel& model, Prompter& prompter, QWidget* parent = nullptr);

    FeatureRequestListModel& cards() const { return m_model; }

protected:
    int partForKey(const QKeyEvent& event) const override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void activate(const QModelIndex& index, int part);
    void openStatusPicker(const QModelIndex& index);
    void confirmDelete(const QModelIndex& index);

    FeatureRequestListModel& m_model;
    Prompter& m_prompter;
};
