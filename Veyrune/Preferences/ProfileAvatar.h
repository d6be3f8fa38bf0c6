#pragma once

#include <QWidget>

class BusyRing;
class ThemeManager;

// The signed-in user's picture as the theme holds it, in a circle of
// `size` points; without one, a turning ring while the picture is being
// fetched, else a placeholder symbol. It follows the theme.
class ProfileAvatar : public QWidget
{
    Q_OBJECT

public:
    ProfileAvatar(ThemeManager& theme, int size, const QString& placeholder, QWidget* parent = nullptr);

    QSize sizeHint() const override { return { m_size, m_size }; }
    void setLoading(bool loading);
    bool isLoading() const { return m_loading; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ThemeManager& m_theme;
    int m_size;
    QString m_placeholder;
    BusyRing* m_ring;
    bool m_loading = false;

    void showState();
};
