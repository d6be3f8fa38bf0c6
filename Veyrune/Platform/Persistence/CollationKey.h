#pragma once

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringView>

struct UCollator;

// A text's key in a language's collation, case ignored: keys compared byte by byte, as
// SQLite compares blobs, fall in the order that language's collator (QCollator, case
// insensitive, over the case-folded text) gives the texts. A column of them kept beside
// the text lists rows in that order through a plain index, which any SQLite reads and
// writes, where a collation of the program's own would make the table unwritable to
// every tool that does not have it.
class CollationKey
{
public:
    explicit CollationKey(const QLocale& locale = QLocale());
    ~CollationKey();
    CollationKey(const CollationKey&) = delete;
    CollationKey& operator=(const CollationKey&) = delete;

    QByteArray of(QStringView text) const;
    // What the keys depend on: the language's collation and ICU's version of its rules.
    // Keys made under another stamp fall in another order and are made again.
    const QString& stamp() const { return m_stamp; }

    // The one the program's store connections key their texts with: the user's language
    // as it stands when the first store opens.
    static const CollationKey& program();

private:
    UCollator* m_collator = nullptr;
    QString m_stamp;
};
