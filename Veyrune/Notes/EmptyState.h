#pragma once

#include <QWidget>

// The note of a list with nothing to show, or nothing the user may see: a
// symbol, a title and a line under it, centred.
class EmptyState : public QWidget
{
    Q_OBJECT

public:
    explicit EmptyState(QWidget* parent = nullptr);

    void show(const QString& symbol, const QString& title, const QString& description);
    QString title() const;

private:
    class QLabel* m_symbol;
    class QLabel* m_title;
    class QLabel* m_description;
};
