#pragma once

#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Theme/Prompter.h"

#include <QDateTime>
#include <QString>

// What the start asks and tells about the program's own files, in the
// person's words: a store that cannot be opened (set aside only when it is
// damaged), a store set aside earlier that can be had back, a store that can
// only be read, and a settings file that could not be read.
namespace StartQuestions {

// "Quit" and "Move Aside and Start Empty".
Prompter::Question damagedStore(const QString& detail);
// "Quit" and "Try Again", saying what keeps the store closed.
Prompter::Question storeUnavailable(ModelContainer::Fault fault, const QString& detail);
// "Keep Current Data" and "Restore".
Prompter::Question restoreSetAside(const QString& setAsidePath, const QDateTime& setAsideAt);

struct Notice
{
    QString title;
    QString text;
};
Notice readOnlyStore(const QString& storePath);
Notice settingsSetAside(const QString& setAsidePath);

// The question's index of "Move Aside and Start Empty", "Try Again" and "Restore".
constexpr int Proceed = 1;

} // namespace StartQuestions
