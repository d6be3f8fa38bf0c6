#pragma once

#include "Veyrune/Timers/State/StartHooks.h"

#include <QList>
#include <QStringList>

// Opening applications and running shortcuts, recorded instead of done.
class FakeAppLauncher : public AppLauncher
{
public:
    QCoro::Task<bool> launch(LinkedApp app) override;
    const QList<LinkedApp>& launched() const { return m_launched; }

private:
    QList<LinkedApp> m_launched;
};

class FakeShortcutRunner : public ShortcutRunner
{
public:
    bool run(const QString& name) override
    {
        m_runs.append(name);
        return true;
    }
    const QStringList& runs() const { return m_runs; }

private:
    QStringList m_runs;
};
