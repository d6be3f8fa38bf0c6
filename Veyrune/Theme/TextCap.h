#pragma once

#include <QLabel>
#include <QLatin1StringView>
#include <QObject>
#include <QString>

class CappedTextView;
class QLineEdit;
class QWidget;

// Holds one text field to what the server keeps for the column it writes
// (TextLimits): typing stops at the limit, a paste or a drop keeps what fits,
// cut where a whole character ends, and a line under the field says how much
// was left out. A text the server would refuse never comes into being, so no
// item waits for a sync that can never take it.
//
// A line edit is held by a validator, which sees every way text goes in; a
// multi-line editor is a CappedTextView, which asks its cap before anything
// goes in. The cap lives as long as its field; its note is the caller's to
// place, right under the field (it is hidden until a cut).
class TextCap : public QObject
{
    Q_OBJECT

public:
    // Holds the field to the limit of `column` ("title", "description" …).
    static TextCap& hold(QLineEdit& field, QLatin1StringView column);
    static TextCap& hold(CappedTextView& field, QLatin1StringView column);
    // Holds the field to `limit` characters.
    static TextCap& hold(QLineEdit& field, qsizetype limit);
    static TextCap& hold(CappedTextView& field, qsizetype limit);

    // The line that says what the last cut left out.
    QLabel& note() const { return *m_note; }
    qsizetype limit() const { return m_limit; }

    // What of `inserted` fits beside `rest` characters that stay (the text
    // the insertion does not replace). What it leaves out, the note tells
    // with the change of the field that follows, counted as the user sees
    // characters (a flag is one).
    QString fit(qsizetype rest, const QString& inserted);
    // The insertion fit() cut changed nothing (not one character fitted):
    // the note tells now.
    void refused();
    // The note's words for `leftOut` characters over `limit`.
    static QString noteText(qsizetype leftOut, qsizetype limit);

protected:
    // A hidden field takes its note along.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TextCap(QWidget& field, qsizetype limit);
    // After each change of the field: a cut just made is told, any other
    // change takes the note away.
    void fieldChanged();
    void tell();
    void nameNote();

    qsizetype m_limit;
    QLabel* m_note;
    // What the cut whose change is still to come left out.
    qsizetype m_leftOut = 0;
};
