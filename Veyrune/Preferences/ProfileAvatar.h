#pragma once

#include <QWidget>

class ThemeManager;

// The signed-in user's picture as the theme holds it, in a circle of
// `size` points; without one, a placeholder symbol. It follows the theme.
class ProfileAvatar : public QWidget
{
    Q_OBJECT

public:
    ProfileAvatar(ThemeManager& theme, int size, const QString& placeholder, QWidget* parent = nullptr);

    QSize sizeHint() const override { return { m_size, m_size }; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ThemeManager& m_theme;
    int m_size;
    QString m_placeholder;
};
