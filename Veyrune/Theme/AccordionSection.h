#pragma once

#include <QAbstractButton>
#include <QWidget>

#include <QPointer>

class QPropertyAnimation;

// The clickable header row of an accordion section: its title in the
// headline font, then a chevron at the far end.
class AccordionHeader : public QAbstractButton
{
    Q_OBJECT

public:
    explicit AccordionHeader(const QString& title, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A titled section the user folds open and shut by clicking its header (or
// pressing Space on it); the content fades in and out. The caller keeps the
// open state if it wants it remembered: expandedChanged() says when the user
// changed it.
class AccordionSection : public QWidget
{
    Q_OBJECT

public:
    AccordionSection(const QString& title, QWidget* content, QWidget* parent = nullptr);

    // Where a header's title and chevron stand inside its edges, and where the
    // content under it starts: a block beside the sections lines up with them.
    static constexpr int TitleInset = 2;
    static constexpr int ContentInset = 8;

    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    // A title that tells something, such as a count, follows it.
    void setTitle(const QString& title);
    // The room between the header and the content (8 unless set).
    void setContentGap(int pixels);
    // Whether the content fades in and out, or comes and goes at once.
    void setFading(bool fading) { m_fading = fading; }

Q_SIGNALS:
    void expandedChanged(bool expanded);

private:
    void fade(bool in);

    AccordionHeader* m_header;
    QWidget* m_content;
    QPointer<QPropertyAnimation> m_fade;
    bool m_expanded = false;
    bool m_fading = true;
};
