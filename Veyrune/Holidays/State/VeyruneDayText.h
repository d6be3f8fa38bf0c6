#pragma once

#include "Veyrune/App/SpecialDays.h"

#include <QUrl>

// What the special day's modal says and where "Learn More" leads.
namespace VeyruneDayText {

struct Text
{
    QString symbol; // the header's symbol
    QString dayTitle; // "Day of Reflection"
    QString dateLine; // "March 20"
    QString welcome; // paragraphs and bullet lines, plain text
};

Text of(SpecialDays::Day day);

// The product site's page about the special days (VEYRUNE_PRODUCT_SITE, a
// build setting the same-named environment variable overrides, followed by
// "/veyrune-days"); empty when no site is set, and the button is hidden.
QUrl learnMoreAddress();

} // namespace VeyruneDayText
