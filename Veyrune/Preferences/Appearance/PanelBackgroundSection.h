#pragma once

#include "Veyrune/Preferences/Appearance/State/AppearanceState.h"

#include <QWidget>

class OpacitySlider;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;
struct AppEnvironment;

// One panel's background in the Appearance tab: its colours (swatches to
// reorder, remove and adjust, and one to add), each colour's opacity, and
// the picture with its own opacity. Every change goes through AppearanceState.
class PanelBackgroundSection : public QWidget
{
    Q_OBJECT

public:
    PanelBackgroundSection(
        AppEnvironment& env, AppearanceState& state, BackgroundImagePanel panel, QWidget* parent = nullptr);

    static QString title(BackgroundImagePanel panel);

private:
    void refresh();
    void rebuildColors();
    void addColor(QWidget* anchor);
    void adjustOpacity(int index, QWidget* anchor);
    void chooseImage();

    AppEnvironment& m_env;
    AppearanceState& m_state;
    BackgroundImagePanel m_panel;
    QHBoxLayout* m_swatches;
    QWidget* m_opacityBlock;
    QVBoxLayout* m_opacityRows;
    QList<OpacitySlider*> m_colorOpacity;
    QStringList m_shownNames;
    QToolButton* m_removeImage;
    QPushButton* m_chooseImage;
    QWidget* m_imageOpacityBlock;
    OpacitySlider* m_imageOpacity;
};
