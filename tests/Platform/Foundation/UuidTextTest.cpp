#include "Veyrune/Platform/Foundation/UuidText.h"

#include <gtest/gtest.h>

TEST(UuidTextTest, WritesTheHyphenatedUpperCaseForm)
{
    const struct
    {
        const char* id;
        const char* text;
    } cases[] = {
        { "{00000000-0000-0000-0000-000000000000}", "00000000-0000-0000-0000-000000000000" },
        { "{ffffffff-ffff-ffff-ffff-ffffffffffff}", "FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF" },
        { "{0f8fad5b-d9cb-469f-a165-70867728950e}", "0F8FAD5B-D9CB-469F-A165-70867728950E" },
        { "{1b4e28ba-2fa1-11d2-883f-0016d3cca427}", "1B4E28BA-2FA1-11D2-883F-0016D3CCA427" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(uuidText(QUuid::fromString(QLatin1String(c.id))), QLatin1String(c.text));
    }
    for (int i = 0; i < 100; ++i) {
        const QUuid id = QUuid::createUuid();
        EXPECT_EQ(uuidText(id), id.toString(QUuid::WithoutBraces).toUpper());
    }
}
