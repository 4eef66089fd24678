/*
 * Runs ChangeCase over a table of texts: with the flag set, the first letter after a blank is
 * capitalised and the rest of the word lowered, without it the whole text is lowered, and blanks
 * stay as they stand.
 */
#include "model/text_rules.h"

#include <gtest/gtest.h>

using namespace orrelwick;

TEST(ChangeCase, CapitalisesEveryWordOrLowersAll)
{
    struct Case {
        const char* text;
        bool properCase;
        const char* expected;
    };
    const Case cases[] = {
        {"GENERAL STORE", true, "General Store"},
        {"general  store ", true, "General  Store "},
        {" old-town INN", true, " Old-town Inn"},  // words run between blanks only
        {"CITY OFFICIALS", false, "city officials"},
        {"\xC9GLISE \xC9T\xC9", true, "\xC9glise \xC9t\xE9"},  // Latin-1 letters too
        {"", true, ""},
        {"9TH GATE", true, "9th Gate"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChangeCase(c.text, c.properCase), c.expected) << c.text;
}
