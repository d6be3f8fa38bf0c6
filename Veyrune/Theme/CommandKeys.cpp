#include "CommandKeys.h"

namespace CommandKeys {

QKeySequence preferences()
{
    const QKeySequence standard(QKeySequence::Preferences);
    return standard.isEmpty() ? QKeySequence(Qt::CTRL | Qt::Key_Comma) : standard;
}

} // namespace CommandKeys
