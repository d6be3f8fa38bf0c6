#pragma once

#include <QUuid>
#include <QWidget>

class FeatureRequestBoard;
class LocalFeatureRequest;
class Prompter;
class QLabel;
class QToolButton;
class QVBoxLayout;
class TintedChip;

// One request as a card: the title and the vote button, and, opened, the
// description, the status badge and, for an administrator in admin mode,
// "Change Status" and "Delete". It reads the stored row and acts through
// the board; it never writes the row itself.
class FeatureRequestRow : public QWidget
{
    Q_OBJECT

public:
    FeatureRequestRow(FeatureRequestBoard& board, Prompter& prompter, LocalFeatureRequest& request,
        QWidget* parent = nullptr);

    QUuid requestId() const { return m_id; }
    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    // Shows the stored row again (after a load or a vote).
    void refresh(const LocalFeatureRequest& request);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* makeAdminBlock();
    void openStatusPicker();
    void confirmDelete();

    FeatureRequestBoard& m_board;
    Prompter& m_prompter;
    QUuid m_id;
    QString m_status;
    bool m_expanded = false;
    QToolButton* m_header;
    QToolButton* m_vote;
    QWidget* m_details;
    QLabel* m_description;
    TintedChip* m_badge;
    QWidget* m_admin;
};
