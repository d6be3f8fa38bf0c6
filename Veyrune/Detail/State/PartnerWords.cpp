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
                               "all settings in their own personal goal view.."),
                QStringLiteral("person.fill") },
              { QStringLiteral("Coach"),
                  QStringLiteral(
                      "Coaches can edit the goal for the goal owner, add new accountability partners and "
                      "provide guidance without tracking personal progress."),
                  QStringLiteral("person.badge.key.fill") },
              { QStringLiteral("Viewer"),
                  QStringLiteral("Viewers can view goal progress and add notes of encouragement, but cannot "
                                 "edit the goal."),
                  QStringLiteral("eye.fill") } };
    words.inviteFailed = QStringLiteral("Failed to send invite.");
    words.notSent = notSentText(QStringLiteral("goal"));
    words.removal = Removal::appendBack;
    words.hasActivity = true;
    words.ruleUnderActivityHeader = true;
    words.inviterRoles = { ItemRole::editor, ItemRole::participant, ItemRole::mentor };
    words.nudgeTinted = false;
    // Its role chip's chevron is white, as its words: the words' ink, which is
    // white in the dark scheme and dark in the light one, where white would
    // not show on the chip's faint wash.
    words.roleChevronSecondary = false;
    // People found stand 12 from the popover's edges and 10 more at its sides, 8 apart.
    words.searchPadding = QMargins(22, 12, 22, 12);
    words.searchSpacing = 8;
    return words;
}

PartnerWords PartnerWords::participantGoal()
{
    PartnerWords words = goal();
    words.nudgeTinted = true;
    words.searchTinted = true;
    words.roleTitles = RoleTitles::stored;
    words.roleSymbol = QStringLiteral("person.circle");
    words.activityTimeAtLineEnd = true;
    // Its activity is a labelled block: the feed stands right under its label.
    words.ruleUnderActivityHeader = false;
    // The participant's view explains no roles.
    words.help.clear();
    return words;
}

PartnerWords PartnerWords::datedItem(const QString& noun)
{
    PartnerWords words;
    words.roles = { { QStringLiteral("Consultant"), QStringLiteral("viewer") },
        { QStringLiteral("Contributor"), QStringLiteral("contributor") },
        { QStringLiteral("Manager"), QStringLiteral("editor") } };
    words.initialRole = 1;
    words.helpTitle = QStringLiteral("Contributor Roles");
    // Every entry but the supervisor's names the kind of item the sheet is
    // opened on; the supervisor's speaks of a task for every kind. The
    // contributor's line says "on" once: a doubled word reads as a typo.
    words.help = { { QStringLiteral("Contributor"),
                       QStringLiteral(
                           "Contributors can edit the %1 and track all Contributor progress on the %1.")
                           .arg(noun),
                       QStringLiteral("person.fill") },
        { QStringLiteral("Supervisor"),
            QStringLiteral("Supervisors can edit the task, view Contributor progress and provide oversight "
                           "without tracking personal progress."),
            QStringLiteral("person.badge.key.fill") },
        { QStringLiteral("Advisor"),
            QStringLiteral("Advisors can view %1 details and progress and provide input/feedback but cannot "
                           "edit the %1.")
                .arg(noun),
            QStringLiteral("eye.fill") } };
    words.inviteFailed = QStringLiteral("Failed to send invitation.");
    words.notSent = notSentText(noun);
    words.keepsTypedCase = true;
    words.removal = Removal::reload;
    words.hasActivity = true;
    words.ownerManages = true;
    words.roleTitles = RoleTitles::item;
    // An event's feed ends each line with its time; an appointment's and a
    // task's give it under the words.
    words.activityTimeAtLineEnd = noun == u"event";
    return words;
}

PartnerWords PartnerWords::task()
{
    PartnerWords words = datedItem(QStringLiteral("task"));
    words.roles = { { QStringLiteral("Viewer"), QStringLiteral("VIEWER") },
        { QStringLiteral("Coach"), QStringLiteral("COACH") },
        { QStringLiteral("Participant"), QStringLiteral("editor") } };
    words.initialRole = 2;
    words.keepsTypedCase = false;
    words.ownerManages = false;
    words.inviterRoles = { ItemRole::coach };
    words.ruleUnderHeader = true;
    return words;
}

PartnerWords PartnerWords::habit()
{
    PartnerWords words;
    words.roles = { { QStringLiteral("Viewer"), QStringLiteral("viewer") },
        { QStringLiteral("Coach"), QStringLiteral("coach") },
        { QStringLiteral("Participant"), QStringLiteral("participant") } };
    words.initialRole = 2;
    words.inviteFailed = QStringLiteral("Failed to send invite.");
    words.notSent = notSentText(QStringLiteral("habit"));
    words.removal = Removal::reload;
    words.hasActivity = false;
    words.ownerManages = true;
    return words;
}

PartnerWords PartnerWords::odyssey()
{
    PartnerWords words = habit();
    // The card ends at its invitation row: no role help, no activity.
    words.ruleUnderHeader = true;
    words.searchWidth = 300;
    words.searchMinHeight = 0;
    words.searchWidthIsLeast = true;
    words.inviteRestWash = 0.06;
    words.foundPadding = QMargins(8, 8, 8, 8);
    words.foundFigure.clear();
    words.noPartners = QStringLiteral("No contributors yet");
    words.notSent = notSentText(QStringLiteral("odyssey"));
    words.removal = Removal::appendBack;
    words.roleTitles = RoleTitles::odyssey;
    return words;
}

bool PartnerWords::admitsInviter(bool isOwner, std::optional<ItemRole> role) const
{
    if (isOwner)
        return true;
    if (ownerManages)
        return false;
    return inviterRoles.isEmpty() || (role && inviterRoles.contains(*role));
}

QString PartnerWords::notSentText(const QString& noun)
{
    return QStringLiteral("The %1 hasn't reached the server yet: check your connection and try again.")
        .arg(noun);
}
