#pragma once

#include <QWidget>

class QLabel;
class QPropertyAnimation;
class RootGate;
class UserDefaults;

// The toast inside the main window: a notice told while the program is in
// front, drawn over the window's content at the toast settings' place, in
// their colours and sizes, while the gate shows it and toasts are on.
class InAppToastView : public QWidget
{
    Q_OBJECT

public:
    InAppToastView(RootGate& gate, UserDefaults& defaults, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow();
    void place();
    enum Fade { FadeIn, FadeOut };
    void fade(Fade direction);
    static constexpr int FadeInMs = 500;
    static constexpr int FadeOutMs = 200;
    int naturalWidth() const;

    RootGate& m_gate;
    UserDefaults& m_defaults;
    QLabel* m_title;
    QLabel* m_body;
    QColor m_fill;
    QPropertyAnimation* m_fade = nullptr;
};
