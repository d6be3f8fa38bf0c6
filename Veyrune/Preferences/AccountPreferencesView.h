#pragma once

#include <QWidget>

#include <memory>

struct AppEnvironment;
class AccountState;
class ProfileAvatar;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// The "Account" tab: the photo, the display name and how the user signed
// in; deleting the user's own goals; signing out. Both destructive actions
// ask first and neither is ever a default button. Its rules are AccountState's.
class AccountPreferencesView : public QWidget
{
    Q_OBJECT

public:
    explicit AccountPreferencesView(AppEnvironment& env, QWidget* parent = nullptr);
    ~AccountPreferencesView() override;

    AccountState& state() const { return *m_state; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    void choosePhoto();
    void confirmPurge();
    void confirmSignOut();

    AppEnvironment& m_env;
    std::unique_ptr<AccountState> m_state;
    QPushButton* m_changePhoto;
    QLineEdit* m_name;
    QLabel* m_signedIn;
    ProfileAvatar* m_avatar = nullptr;
    QProgressBar* m_purging;
    QLabel* m_purgeError;
    QPushButton* m_signOut;
    QLabel* m_saveError;
    QPushButton* m_save;
};
