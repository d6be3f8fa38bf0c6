#pragma once

// The named text sizes of every screen, from the smallest caption to the
// largest title. State objects name one (a toast's title) without widgets;
// Theme/TextStyle.h turns it into a font on the desktop's own.
namespace TextStyle {

enum class Size { Caption2, Caption, Footnote, Subheadline, Callout, Body, Headline, Title3, Title2, Title };

} // namespace TextStyle
