#pragma once

#include <QPushButton>

class ThemeManager;

// The panel's action ("Send", "Upload"): a capsule in the theme's accent
// while it can act, grey while it cannot, its text readable on either.
class CapsuleButton : public QPushButton
{
    Q_OBJECT

public:
    CapsuleButton(ThemeManager& theme, const QString& symbol, const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ThemeManager& m_theme;
    QString m_symbol;
};
