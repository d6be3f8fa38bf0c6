#include "FakeDesktopHooks.h"

QCoro::Task<bool> FakeAppLauncher::launch(LinkedApp app)
{
    m_launched.append(app);
    co_return true;
}
