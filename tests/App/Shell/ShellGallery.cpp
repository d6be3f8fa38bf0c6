#include "Support/Gallery.h"
#include "Support/UiEnvironment.h"

#include "Veyrune/App/Shell/SignInForm.h"

namespace {

const GalleryRegistration signIn { { QStringLiteral("sign-in"), QSize(900, 600),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        return std::make_unique<SignInForm>(ui.backend(), [] {});
    } } };

} // namespace
