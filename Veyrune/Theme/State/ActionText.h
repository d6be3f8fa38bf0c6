#pragma once

#include <QString>

namespace ActionText {

// `text` for a menu entry or a button, shown as it reads: each "&" stays a
// letter rather than making the next one a mnemonic. For words the program
// does not choose itself (titles, names), which may hold an "&" anywhere.
inline QString plain(QString text)
{
    return text.replace(u'&', QStringLiteral("&&"));
}

} // namespace ActionText
