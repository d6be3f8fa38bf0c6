#include "AccentTint.h"

#include "Veyrune/Theme/State/ThemeColors.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/State/VeyruneTheme.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace {

void apply(QWidget& picker, const ThemeManager& theme)
{
    QPalette palette = picker.palette();
    // The classic theme's accent is the desktop's highlight, read from the
    // palette the picker would have without its own.
    const QColor accent = VeyruneThemes::accentColor(
        theme.theme(), picker.parentWidget() ? picker.parentWidget()->palette() : QPalette());
    const QColor words = ThemeColors::inkOn(accent);
    if (palette.color(QPalette::Highlight) == accent && palette.color(QPalette::HighlightedText) == words)
        return;
    palette.setColor(QPalette::Highlight, accent);
    palette.setColor(QPalette::HighlightedText, words);
    picker.setPalette(palette);
}

// Tints the picker again when the scheme under it changes.
class SchemeWatch : public QObject
{
public:
    SchemeWatch(QWidget& picker, const ThemeManager& theme)
        : QObject(&picker)
        , m_picker(picker)
        , m_theme(&theme)
    {
        picker.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::PaletteChange && m_theme)
            apply(m_picker, *m_theme);
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget& m_picker;
    QPointer<const ThemeManager> m_theme;
};

} // namespace

namespace AccentTint {

void follow(QWidget& picker, const ThemeManager& theme)
{
    apply(picker, theme);
    new SchemeWatch(picker, theme);
    QObject::connect(
        &theme, &ThemeManager::themeChanged, &picker, [&picker, &theme] { apply(picker, theme); });
}

} // namespace AccentTint
