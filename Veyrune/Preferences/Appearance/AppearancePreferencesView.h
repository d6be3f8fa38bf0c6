#pragma once

#include <QWidget>

#include <memory>

struct AppEnvironment;
class AccordionSection;
class AppearanceState;
class QHBoxLayout;
class QVBoxLayout;

// The "Appearance" tab: the colour scheme and the focus glow, the four
// panels' backgrounds, the input switches and the "Visibility" switches of
// the detail screens and the time statistics. Its rules are AppearanceState's.
class AppearancePreferencesView : public QWidget
{
    Q_OBJECT

public:
    explicit AppearancePreferencesView(AppEnvironment& env, QWidget* parent = nullptr);
    ~AppearancePreferencesView() override;

    AppearanceState& state() const { return *m_state; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildAppearance(QVBoxLayout& page);
    void buildBackgrounds(QVBoxLayout& page);
    void buildInput(QVBoxLayout& page);
    void buildVisibility(QVBoxLayout& page);
    void rebuildGlowSwatches();
    void addGlowColor();

    AppEnvironment& m_env;
    std::unique_ptr<AppearanceState> m_state;
    QHBoxLayout* m_glowSwatches = nullptr;
    QList<AccordionSection*> m_visibility;
};
