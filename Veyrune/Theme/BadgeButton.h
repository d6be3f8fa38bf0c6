#pragma once

#include <QToolButton>

// A toolbar button whose symbol carries a count on a small red disc at its
// upper right (unread notes, pending invitations); no disc while the count
// is 0.
class BadgeButton : public QToolButton
{
    Q_OBJECT

public:
    BadgeButton(const QString& symbol, QWidget* parent = nullptr);

    void setCount(qint64 count);
    qint64 count() const { return m_count; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QString m_symbol;
    qint64 m_count = 0;
};
