#include "PartnerWords.h"

PartnerWords PartnerWords::goal()
{
    PartnerWords words;
    words.roles = { { QStringLiteral("Viewer"), QStringLiteral("VIEWER") },
        { QStringLiteral("Coach"), QStringLiteral("COACH") },
        { QStringLiteral("Participant"), QStringLiteral("editor") } };
    words.initialRole = 2;
    words.helpTitle = QStringLiteral("Accountability Roles");
    words.help
        = { { QStringLiteral("Participant"),
                QStringLiteral("Participants can edit the goal and track their own progress on it and own "
                               "all settings in their own personal goal view..") },
              { QStringLiteral("Coach"),
                  QStringLiteral(
                      "Coaches can edit the goal for the goal owner, add new accountability partners and "
                      "provide guidance without tracking personal progress.") },
              { QStringLiteral("Viewer"),
                  QStringLiteral("Viewers can view goal progress and add notes of encouragement, but cannot "
                                 "edit the goal.") } };
    words.inviteFailed = QStringLiteral("Failed to send invite.");
    words.removal = Removal::appendBack;
    words.hasActivity = true;
    return words;
}
