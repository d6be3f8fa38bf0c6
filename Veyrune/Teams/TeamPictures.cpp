#include "TeamPictures.h"

#include "Veyrune/Teams/State/TeamMemberListModel.h"
#include "Veyrune/Theme/CachedProfilePictureView.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/TextStyle.h"

CachedProfilePictureView* TeamPictures::avatar(
    const QString& initials, const std::optional<QString>& path, int side, QWidget* parent) const
{
    auto* view = new CachedProfilePictureView(storage, images, side, parent);
    view->setPixels(TeamMemberListModel::PicturePixels);
    const QFont font = side >= 50 ? TextStyle::font(TextStyle::Size::Headline, parent->font())
                                  : TextStyle::font(TextStyle::Size::Caption, parent->font());
    view->setInitials(initials, SectionLook::tint(theme, *parent), font);
    view->setProfilePictureUrl(path);
    return view;
}
