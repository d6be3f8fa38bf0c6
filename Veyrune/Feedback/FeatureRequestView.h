#pragma once

#include "FeedbackFormKit.h"

#include <QUuid>
#include <QWidget>

#include <memory>

struct AppEnvironment;
class AdminModeManager;
class FeatureRequestBoard;
class FeatureRequestListModel;
class FeatureRequestListView;
class QLabel;
class UnstyledTextField;
class UnstyledTextView;

// The "Request a Feature" page: the form for a new idea and every requested
// feature, most-voted first, painted by one list (FeatureRequestListView). It loads the board
// each time it is shown. Its rules are FeatureRequestBoard's.
class FeatureRequestView : public QWidget
{
    Q_OBJECT

public:
    FeatureRequestView(AppEnvironment& env, AdminModeManager& admin, QWidget* parent = nullptr);
    ~FeatureRequestView() override;

    FeatureRequestBoard& board() const { return *m_board; }
    FeatureRequestListView& list() const { return *m_list; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refreshForm();
    void refreshHeading();

    AppEnvironment& m_env;
    std::unique_ptr<FeatureRequestBoard> m_board;
    UnstyledTextField* m_title;
    UnstyledTextView* m_description;
    std::unique_ptr<FeedbackFormKit::Outcome> m_outcome;
    QWidget* m_listSection;
    QLabel* m_listHeading;
    FeatureRequestListModel* m_cards;
    FeatureRequestListView* m_list;
};
