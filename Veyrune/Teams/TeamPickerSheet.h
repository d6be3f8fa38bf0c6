#pragma once

#include <QDialog>

class ImageCache;
class QAbstractButton;
class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class StorageClient;
struct TeamMember;
class TeamPickerState;
struct TeamWithMembers;
class ThemeManager;

// The sheet that hands one of the user's teams to an item ("Assign Team"):
// the teams, then the picked team's accepted members to mark as primary.
// It starts loading when shown and closes itself after a successful
// assignment; Cancel only closes it.
class TeamPickerSheet : public QDialog
{
    Q_OBJECT

public:
    TeamPickerSheet(TeamPickerState& state, ThemeManager& theme, StorageClient& storage, ImageCache& images,
        QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // One row of either list: a picture, a name over a caption, and the mark
    // that says whether it is picked.
    struct Choice
    {
        QString objectName;
        QWidget* avatar;
        QString title;
        QString caption;
        bool marked;
        int verticalMargin;
        int lineSpacing;
    };

    void refresh();
    QWidget* teamRow(const TeamWithMembers& team);
    QWidget* memberRow(const TeamMember& member);
    QAbstractButton* choiceRow(const Choice& choice);
    QLabel* sectionTitle(const QString& text);
    QLabel* mark(bool on, QWidget* parent);

    TeamPickerState& m_state;
    ThemeManager& m_theme;
    StorageClient& m_storage;
    ImageCache& m_images;
    QStackedWidget* m_pages;
    QWidget* m_list;
    QVBoxLayout* m_rows;
    QPushButton* m_assign;
};
