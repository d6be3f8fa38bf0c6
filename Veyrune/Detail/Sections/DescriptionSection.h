#pragma once

#include "DetailSection.h"

class DescriptionDraft;
class RotatingGlowView;
class ThemeManager;
class UnstyledTextView;

// The description card: a multi-line editor whose text reaches the item a
// second after the typing stops, or when the editor loses focus.
class DescriptionSection : public DetailSection
{
    Q_OBJECT

public:
    DescriptionSection(
        const SectionInfo& info, DescriptionDraft& draft, ThemeManager& theme, QWidget* parent = nullptr);

    void load() override;
    void save() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The box grows with the text, from 120 pixels up to a height past
    // which the editor scrolls.
    void fitToText();

    DescriptionDraft& m_draft;
    ThemeManager& m_theme;
    QWidget* m_box;
    UnstyledTextView* m_editor;
    RotatingGlowView* m_glow;
};
