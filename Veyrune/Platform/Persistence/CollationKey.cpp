#include "CollationKey.h"

#include <unicode/ucol.h>

CollationKey::CollationKey(const QLocale& locale)
{
    // The C locale's collator orders by code point, which the UTF-8 of the text gives.
    if (locale.language() == QLocale::C) {
        m_stamp = QStringLiteral("C");
        return;
    }
    UErrorCode status = U_ZERO_ERROR;
    m_collator = ucol_open(locale.name().toUtf8().constData(), &status);
    if (U_FAILURE(status) || !m_collator) {
        m_collator = nullptr;
        m_stamp = QStringLiteral("C");
        return;
    }
    // As QCollator sets up ICU for a comparison that ignores case.
    ucol_setAttribute(m_collator, UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
    ucol_setAttribute(m_collator, UCOL_STRENGTH, UCOL_SECONDARY, &status);
    ucol_setAttribute(m_collator, UCOL_NUMERIC_COLLATION, UCOL_OFF, &status);
    ucol_setAttribute(m_collator, UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &status);
    UVersionInfo version;
    ucol_getVersion(m_collator, version);
    char versionText[U_MAX_VERSION_STRING_LENGTH];
    u_versionToString(version, versionText);
    m_stamp = locale.name() + u'/' + QString::fromLatin1(versionText);
}

CollationKey::~CollationKey()
{
    if (m_collator)
        ucol_close(m_collator);
}

QByteArray CollationKey::of(QStringView text) const
{
    // Folded first, as the lists' own comparison does.
    const QString folded = text.toString().toCaseFolded();
    if (!m_collator)
        return folded.toUtf8();
    const auto* characters = reinterpret_cast<const UChar*>(folded.utf16());
    const auto length = int32_t(folded.size());
    QByteArray key(64 + 2 * length, Qt::Uninitialized);
    int32_t size = ucol_getSortKey(
        m_collator, characters, length, reinterpret_cast<uint8_t*>(key.data()), int32_t(key.size()));
    if (size > key.size()) {
        key.resize(size);
        size = ucol_getSortKey(
            m_collator, characters, length, reinterpret_cast<uint8_t*>(key.data()), int32_t(key.size()));
    }
    // ICU counts the closing zero, which no two keys differ by.
    key.truncate(size > 0 ? size - 1 : 0);
    return key;
}

const CollationKey& CollationKey::program()
{
    static const CollationKey key;
    return key;
}
