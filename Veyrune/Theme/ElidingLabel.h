#pragma once

#include <QLabel>

// A one-line label for a name someone typed (a category, a tag): it asks its
// row for no more than `mostWidth` and cuts a longer name at its end with an
// ellipsis, so a long name never widens the menu or list it stands in. The
// whole name stays its accessible name, and its tooltip while it is cut.
class ElidingLabel : public QLabel
{
    Q_OBJECT

public:
    ElidingLabel(const QString& name, int mostWidth, QWidget* parent = nullptr);

    const QString& name() const { return m_name; }
    void setName(const QString& name);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int wholeWidth() const;
    void showFitting();

    QString m_name;
    int m_mostWidth;
};
