#pragma once

#include <QObject>
#include <QString>

#include <functional>

struct AppEnvironment;

// The preferences window's header for the signed-in user: the name (the
// cached one at once, then what the profile settles) and whether the
// picture, which the theme holds, is being downloaded.
class PreferencesHeader : public QObject
{
    Q_OBJECT

public:
    static constexpr int PictureSide = 80;

    explicit PreferencesHeader(AppEnvironment& env, QObject* parent = nullptr);

    // The name, "User" while there is none.
    QString shownName() const;
    bool isLoadingPicture() const { return m_isLoadingPicture; }

    // Each time the window is shown; a failed load keeps what is shown.
    // `then` runs once the profile and its picture are in, or failed.
    void load(std::function<void()> then = {});

Q_SIGNALS:
    void changed();

private:
    AppEnvironment& m_env;
    QString m_displayName;
    bool m_isLoadingPicture = false;
};
