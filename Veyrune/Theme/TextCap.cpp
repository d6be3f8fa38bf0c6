#include "TextCap.h"

#include "CappedTextView.h"
#include "TextStyle.h"

#include "Veyrune/Platform/Foundation/TextLimits.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTextBoundaryFinder>
#include <QValidator>

#include <limits>
#include <utility>

namespace {

// Where `after` differs from `before`: [start, end) of `after`, what an edit
// put in, ending at the caret `pos` (typing and pasting leave it there).
std::pair<qsizetype, qsizetype> changedSpan(const QString& before, const QString& after, qsizetype pos)
{
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype start = 0;
    while (start < shorter && start < pos && before[start] == after[start])
        ++start;
    qsizetype same = 0;
    while (same < before.size() - start && same < after.size() - pos
        && before[before.size() - 1 - same] == after[after.size() - 1 - same])
        ++same;
    qsizetype end = after.size() - same;
    // Never between the halves of a surrogate pair.
    if (start > 0 && start < after.size() && after[start].isLowSurrogate()
        && after[start - 1].isHighSurrogate())
        --start;
    if (end > 0 && end < after.size() && after[end].isLowSurrogate() && after[end - 1].isHighSurrogate())
        ++end;
    return { start, end };
}

// Sees every way text goes into a line edit (typing, pasting, dropping, an
// input method, the middle button's selection) before the field takes it.
class CapValidator : public QValidator
{
public:
    CapValidator(TextCap& cap, QLineEdit& field)
        : QValidator(&field)
        , m_cap(cap)
        , m_before(field.text())
    {
        connect(&field, &QLineEdit::textChanged, this, [this](const QString& text) { m_before = text; });
    }

    State validate(QString& input, int& pos) const override
    {
        const qsizetype limit = m_cap.limit();
        if (input.size() <= limit || TextLimits::characters(input) <= limit)
            return Acceptable;
        const auto [start, end] = changedSpan(m_before, input, pos);
        const QString inserted = input.mid(start, end - start);
        const qsizetype rest = TextLimits::characters(input) - TextLimits::characters(inserted);
        const QString kept = m_cap.fit(rest, inserted);
        input = input.left(start) + kept + input.mid(end);
        pos = int(start + kept.size());
        return Acceptable;
    }

private:
    TextCap& m_cap;
    QString m_before;
};

// The characters the user sees in `text`: a flag or an accented letter is one.
qsizetype seenCharacters(QStringView text)
{
    if (text.isEmpty())
        return 0;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text.data(), text.size());
    qsizetype count = 0;
    while (graphemes.toNextBoundary() > 0)
        ++count;
    return count;
}

qsizetype limitOf(QLatin1StringView column)
{
    const qsizetype limit = TextLimits::ofColumn(column);
    Q_ASSERT_X(limit > 0, "TextCap", "a column the server bounds");
    return limit > 0 ? limit : TextLimits::text;
}

} // namespace

TextCap::TextCap(QWidget& field, qsizetype limit)
    : QObject(&field)
    , m_limit(limit)
    , m_note(new QLabel(field.parentWidget()))
{
    m_note->setTextFormat(Qt::PlainText);
    m_note->setWordWrap(true);
    TextStyle::setSize(*m_note, TextStyle::Size::Footnote);
    TextStyle::setColor(*m_note, TextStyle::Color::Secondary);
    m_note->hide();
    nameNote();
    field.installEventFilter(this);
}

// Named after its field, so that tests and accessibility tools find it by
// the field's name.
void TextCap::nameNote()
{
    const QString field = parent()->objectName();
    m_note->setObjectName(
        field.isEmpty() ? QStringLiteral("limitNote") : field + QStringLiteral("LimitNote"));
}

bool TextCap::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Hide)
        m_note->hide();
    return QObject::eventFilter(watched, event);
}

TextCap& TextCap::hold(QLineEdit& field, QLatin1StringView column)
{
    return hold(field, limitOf(column));
}

TextCap& TextCap::hold(CappedTextView& field, QLatin1StringView column)
{
    return hold(field, limitOf(column));
}

TextCap& TextCap::hold(QLineEdit& field, qsizetype limit)
{
    auto* cap = new TextCap(field, limit);
    // The field's own limit (32,767 UTF-16 units) would cut a paste first,
    // anywhere and without a word.
    field.setMaxLength(std::numeric_limits<int>::max());
    field.setValidator(new CapValidator(*cap, field));
    connect(&field, &QLineEdit::textChanged, cap, &TextCap::fieldChanged);
    return *cap;
}

TextCap& TextCap::hold(CappedTextView& field, qsizetype limit)
{
    auto* cap = new TextCap(field, limit);
    field.m_cap = cap;
    connect(&field, &QPlainTextEdit::textChanged, cap, &TextCap::fieldChanged);
    return *cap;
}

QString TextCap::fit(qsizetype rest, const QString& inserted)
{
    const QString kept = TextLimits::cut(inserted, std::max<qsizetype>(0, m_limit - rest));
    m_leftOut = seenCharacters(QStringView(inserted).mid(kept.size()));
    return kept;
}

void TextCap::refused()
{
    if (m_leftOut > 0)
        tell();
}

void TextCap::fieldChanged()
{
    if (m_leftOut > 0)
        tell();
    else
        m_note->hide();
}

void TextCap::tell()
{
    m_note->setText(noteText(std::exchange(m_leftOut, 0), m_limit));
    // The screen may name its field after holding it.
    nameNote();
    // A note without a parent would be a window of its own.
    if (m_note->parentWidget())
        m_note->show();
}

QString TextCap::noteText(qsizetype leftOut, qsizetype limit)
{
    const QLocale locale;
    if (leftOut == 1)
        return QStringLiteral("1 character was left out: this field holds at most %1.")
            .arg(locale.toString(qlonglong(limit)));
    return QStringLiteral("%1 characters were left out: this field holds at most %2.")
        .arg(locale.toString(qlonglong(leftOut)), locale.toString(qlonglong(limit)));
}
