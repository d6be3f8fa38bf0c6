#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

class QAbstractButton;

// A row of mutually exclusive choices joined into one control (a chart's
// range, a form's category). The row is one Tab stop, the chosen segment;
// the arrow keys, Home and End move the choice as a click does. The chosen
// segment is tinted in the row's hue, its text shaded until it reads.
class SegmentedChoice : public QWidget
{
    Q_OBJECT

public:
    // Joined: one framed row, the chosen segment tinted in the row's hue.
    // Capsules: unframed words 8 apart, the chosen ones white and semibold on a
    // blue capsule (the calendar's view-mode picker).
    enum class Look { joined, capsules };

    explicit SegmentedChoice(const QString& accessibleName, QWidget* parent = nullptr);

    // Appends a segment; returns its index. `objectName` names the segment for tests and the walk.
    int addChoice(const QString& label, const QString& objectName);
    // A symbol before a segment's words, in their colour.
    void setChoiceSymbol(int index, const QString& symbol);
    // Segments share the width when stretched; otherwise each keeps its text's width.
    void setStretched(bool stretched);
    void setHue(const QColor& hue);
    QColor hue() const;
    void setLook(Look look);
    Look look() const { return m_look; }

    int count() const { return int(m_segments.size()); }
    int current() const { return m_current; }
    // Shows `index` as chosen without telling anyone (the model already knows).
    void setCurrent(int index);
    QAbstractButton* segment(int index) const { return m_segments.value(index); }
    // The ring shows only when the keyboard brought the focus: after a click or a
    // screen's first focus it would read as a second choice.
    bool showsFocusRing() const;

Q_SIGNALS:
    // The user chose `index`: once per click (the chosen segment too), once per key that moves the choice.
    void chosen(int index);

private:
    friend class Segment;
    void choose(int index, bool clicked = false);
    void step(int by);
    void chooseEnd(bool last);
    void updateFocusStops();

    QList<QAbstractButton*> m_segments;
    int m_current = -1;
    QColor m_hue;
    Look m_look = Look::joined;
    bool m_keyboardFocus = false;
    bool m_movingFocus = false;
};
