#include "TeamPictures.h"

#include "Veyrune/Teams/State/TeamMemberListModel.h"
#include "Veyrune/Theme/CachedProfilePictureView.h"
#include "Veyrune/Theme/SectionLook.h"

CachedProfilePictureView* TeamPictures::avatar(
    const QString& initials, const std::optional<QString>& path, int side, QWidget* parent) const
{
    auto* view = new CachedProfilePictureView(storage, images, side, parent);
    view->setPixels(TeamMemberListModel::PicturePixels);
    QFont font = parent->font();
    font.setPointSizeF(font.pointSizeF() * (side >= 50 ? 1.2 : 0.85));
    font.setWeight(side >= 50 ? QFont::DemiBold : QFont::Normal);
    view->setInitials(initials, SectionLook::tint(theme, *parent), font);
    view->setProfilePictureUrl(path);
    return view;
}
