#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <optional>

struct AppEnvironment;

// The Account tab's rules: how the user signed in, the display name (the
// one rule of DisplayName), the profile photo, and the two destructive
// actions, deleting the user's own goals and asking to sign out. Work that
// outlives the tab finds it gone and stops. Main thread only.
class AccountState : public QObject
{
    Q_OBJECT

public:
    static constexpr int PictureSide = 100;

    explicit AccountState(AppEnvironment& env, QObject* parent = nullptr);

    const QString& displayName() const { return m_displayName; }
    void setDisplayName(const QString& name);
    const std::optional<QString>& authProvider() const { return m_authProvider; }
    const std::optional<QString>& authEmail() const { return m_authEmail; }
    // "Signed in with GitHub", the address, or "Unknown".
    QString signedInText() const { return signedInText(m_authProvider, m_authEmail); }
    static QString signedInText(const std::optional<QString>& provider, const std::optional<QString>& email);
    static QString providerDisplayName(const QString& provider);

    bool isLoadingPicture() const { return m_isLoadingPicture; }
    bool isUploadingPicture() const { return m_isUploadingPicture; }
    bool isSaving() const { return m_isSaving; }
    const std::optional<QString>& saveError() const { return m_saveError; }
    bool isPurgingGoals() const { return m_isPurgingGoals; }
    const std::optional<QString>& purgeError() const { return m_purgeError; }
    // Kept by the root gate while a sign-out runs.
    bool isSigningOut() const;

    // Each time the tab is shown: the cached profile at once, then the server's.
    void loadCachedProfile();
    QCoro::Task<void> loadProfile();
    // Stores the name here and in the user's "profiles" row, so the next
    // load (here or on another device) keeps it.
    QCoro::Task<void> saveDisplayName();
    // A picture file the user chose: read, uploaded in place of the old
    // one, and then the row and the theme point to it.
    QCoro::Task<void> uploadProfilePicture(QString path);
    // Deletes the user's own goals on the server, then here; goals others
    // share with the user stay.
    QCoro::Task<void> purgeAllGoals();
    // The root gate does the signing out (and asks about unsent changes).
    void requestSignOut();

Q_SIGNALS:
    void changed();

private:
    void applyUser();

    AppEnvironment& m_env;
    QString m_displayName;
    std::optional<QString> m_authProvider;
    std::optional<QString> m_authEmail;
    bool m_isLoadingPicture = false;
    bool m_isUploadingPicture = false;
    bool m_isSaving = false;
    std::optional<QString> m_saveError;
    bool m_isPurgingGoals = false;
    std::optional<QString> m_purgeError;
};
