#include "StartQuestions.h"

#include "Veyrune/Platform/Foundation/DateStyle.h"

namespace StartQuestions {

namespace {

QString cannotOpen()
{
    return QStringLiteral("Veyrune Cannot Open Its Data");
}

QString whatStopsIt(ModelContainer::Fault fault)
{
    switch (fault) {
    case ModelContainer::Fault::full:
        return QStringLiteral("The disk is full. Free some space and try again.");
    case ModelContainer::Fault::readOnly:
        return QStringLiteral(
            "The file that holds your items on this computer, or its disk, can only be read. "
            "Make it writable and try again.");
    case ModelContainer::Fault::busy:
        return QStringLiteral("Another program is using the file that holds your items on this computer. "
                              "Close it and try again.");
    case ModelContainer::Fault::damaged:
    case ModelContainer::Fault::inaccessible:
        break;
    }
    return QStringLiteral("The file that holds your items on this computer cannot be read right now. Check "
                          "that its disk is there and working, and try again.");
}

} // namespace

Prompter::Question damagedStore(const QString& detail)
{
    Prompter::Question question;
    question.title = cannotOpen();
    question.text = QStringLiteral(
        "The file that holds your items on this computer cannot be opened. You can quit and keep it as it "
        "is, or move it aside and start with an empty store: your items then come back from your account "
        "when you sign in, and the old file stays where it was put.");
    question.detail = detail;
    question.buttons = { { QStringLiteral("Quit"), Prompter::ButtonRole::Reject },
        { QStringLiteral("Move Aside and Start Empty"), Prompter::ButtonRole::Destructive } };
    return question;
}

Prompter::Question storeUnavailable(ModelContainer::Fault fault, const QString& detail)
{
    Prompter::Question question;
    question.title = cannotOpen();
    question.text = whatStopsIt(fault) + QStringLiteral(" Your items are kept as they are.");
    question.detail = detail;
    question.buttons = { { QStringLiteral("Quit"), Prompter::ButtonRole::Reject },
        { QStringLiteral("Try Again"), Prompter::ButtonRole::Accept } };
    return question;
}

Prompter::Question restoreSetAside(const QString& setAsidePath, const QDateTime& setAsideAt)
{
    Prompter::Question question;
    question.title = QStringLiteral("Restore the Set-Aside Data?");
    question.text = QStringLiteral(
        "The file that held your items on this computer was set aside on %1 and can be read again. Restore "
        "it to have back what it held, changes not yet sent to your account included; the data Veyrune holds "
        "now is set aside in its place. Keep Current Data leaves the old file where it is, and Veyrune does "
        "not ask again.")
                        .arg(DateText::format(setAsideAt, DateStyle::long_, TimeStyle::short_, QLocale()));
    question.detail = setAsidePath;
    question.buttons = { { QStringLiteral("Keep Current Data"), Prompter::ButtonRole::Reject },
        { QStringLiteral("Restore"), Prompter::ButtonRole::Accept } };
    return question;
}

Notice readOnlyStore(const QString& storePath)
{
    return { QStringLiteral("Veyrune Cannot Save Changes"),
        QStringLiteral(
            "The file that holds your items on this computer can only be read, so changes you make "
            "now are not kept. Make %1 writable and start Veyrune again.")
            .arg(storePath) };
}

Notice settingsSetAside(const QString& setAsidePath)
{
    return { QStringLiteral("Your Settings Could Not Be Read"),
        QStringLiteral("Veyrune starts with its usual settings, because its settings file could not be read. "
                       "The file was kept as %1.")
            .arg(setAsidePath) };
}

} // namespace StartQuestions
