#pragma once

#include "Veyrune/MainWindow/Lists/UnreadNotes.h"

#include <QAbstractButton>
#include <QDateTime>

// One unread note in the unread-notes popover: the kind and title of its
// item, the start of its text, its author and how long ago it was written.
// Drawn the same with and without the glass look.
class StyledNoteMenuItem : public QAbstractButton
{
    Q_OBJECT

public:
    StyledNoteMenuItem(const UnreadNoteItem& note, const QDateTime& now, QWidget* parent = nullptr);

    QSize sizeHint() const override;

    QString kindLabel() const { return m_kind; }
    QString preview() const { return m_preview; }
    QString author() const { return m_author; }
    QString when() const { return m_when; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString m_kind;
    QString m_itemTitle;
    QString m_preview;
    QString m_author;
    QString m_when;
    bool m_hovered = false;
};
