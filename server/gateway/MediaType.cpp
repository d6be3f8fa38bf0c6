#include "MediaType.h"

namespace {

bool isTokenCharacter(QChar c)
{
    if (c.unicode() > 0x7e)
        return false;
    const char ascii = char(c.unicode());
    return (ascii >= '0' && ascii <= '9') || (ascii >= 'a' && ascii <= 'z') || (ascii >= 'A' && ascii <= 'Z')
        || QStringView(u"!#$%&'*+-.^_`|~").contains(c);
}

bool isWhitespace(QChar c)
{
    return c == u' ' || c == u'\t';
}

// Visible ASCII, space and tab, and the octets past ASCII that a header
// may carry as they are.
bool isQuotable(QChar c)
{
    const char16_t code = c.unicode();
    return code == u'\t' || (code >= 0x20 && code <= 0x7e) || (code >= 0x80 && code <= 0xff);
}

// Reads one media type from the start of a text, a character at a time.
class Reader
{
public:
    explicit Reader(QStringView text)
        : m_text(text)
    { }

    bool atEnd() const { return m_at >= m_text.size(); }
    bool take(QChar c)
    {
        if (atEnd() || m_text[m_at] != c)
            return false;
        ++m_at;
        return true;
    }
    void skipWhitespace()
    {
        while (!atEnd() && isWhitespace(m_text[m_at]))
            ++m_at;
    }
    QStringView token()
    {
        const qsizetype start = m_at;
        while (!atEnd() && isTokenCharacter(m_text[m_at]))
            ++m_at;
        return m_text.sliced(start, m_at - start);
    }
    bool quotedString()
    {
        if (!take(u'"'))
            return false;
        while (!atEnd()) {
            const QChar c = m_text[m_at++];
            if (c == u'"')
                return true;
            if (c == u'\\') {
                if (atEnd() || !isQuotable(m_text[m_at]))
                    return false;
                ++m_at;
            } else if (!isQuotable(c)) {
                return false;
            }
        }
        return false;
    }
    // `name "=" ( token / quoted-string )`
    bool parameter()
    {
        if (token().isEmpty() || !take(u'='))
            return false;
        if (!atEnd() && m_text[m_at] == u'"')
            return quotedString();
        return !token().isEmpty();
    }
    // `*( OWS ";" OWS [ parameter ] )` up to the end of the text.
    bool parametersToTheEnd()
    {
        for (;;) {
            skipWhitespace();
            if (atEnd())
                return true;
            if (!take(u';'))
                return false;
            skipWhitespace();
            if (!atEnd() && m_text[m_at] != u';' && !parameter())
                return false;
        }
    }

private:
    QStringView m_text;
    qsizetype m_at = 0;
};

} // namespace

namespace MediaType {

std::optional<QString> essence(QStringView declared)
{
    Reader reader(declared);
    reader.skipWhitespace();
    const QStringView type = reader.token();
    if (type.isEmpty() || !reader.take(u'/'))
        return std::nullopt;
    const QStringView subtype = reader.token();
    if (subtype.isEmpty() || !reader.parametersToTheEnd())
        return std::nullopt;
    return (type.toString() + u'/' + subtype.toString()).toLower();
}

} // namespace MediaType
