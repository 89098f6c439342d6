/*
 * Checks the field reader. TakeField cuts one field off the front of a string_view and advances
 * the view past its separator. FieldReader builds on it to read text, numbers and colours in turn,
 * and ParseNumber and ParseFlag read single values. SplitKeyLine divides "key = value" lines, and
 * AppendField writes a field so that TakeField reads it back unchanged. Unquoted fields are
 * trimmed of spaces and tabs, while quoted fields keep their inner text as it stands.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/fields.h"

using namespace quorvex;

namespace {

struct FieldCase {
    const char* value;
    char separator;
    std::vector<std::string> fields;  // every field taken until nothing remains
};

class TakeFieldTable : public testing::TestWithParam<FieldCase> {};

TEST_P(TakeFieldTable, TakesFieldsUntilNothingRemains)
{
    const FieldCase& c = GetParam();
    std::string_view rest = c.value;
    std::vector<std::string> taken;
    // The cap of twenty fields ends the loop even if TakeField stops consuming input. Because the
    // loop stops once rest is empty, a trailing separator ("a,") adds no final empty field.
    while (!rest.empty() && taken.size() < 20)
        taken.push_back(TakeField(rest, c.separator).str());
    EXPECT_EQ(taken, c.fields);
}

// Inside quotes, a doubled quote reads as one quote. So "x,""y" becomes x,"y": the comma stays
// part of the field.
INSTANTIATE_TEST_SUITE_P(
    Fields, TakeFieldTable,
    testing::Values(
        FieldCase{"a,b,c", ',', {"a", "b", "c"}},
        FieldCase{"  a  ,\tb ,c  ", ',', {"a", "b", "c"}},
        FieldCase{"\"x, y\",2", ',', {"x, y", "2"}},
        FieldCase{"\" spaced \",2", ',', {" spaced ", "2"}},                // quoted: not trimmed
        FieldCase{"\"a=b\"=value", '=', {"a=b", "value"}},
        FieldCase{"key = \"v=1\"", '=', {"key", "v=1"}},
        FieldCase{"junk\"quoted\",next", ',', {"quoted", "next"}},         // text before the quote dropped
        FieldCase{"\"quoted\"tail,next", ',', {"quotedtail", "next"}},     // text after the quote appended
        FieldCase{"\"quoted\" tail", ',', {"quoted"}},                     // no separator: all consumed
        FieldCase{"\"unclosed,next", ',', {"\"unclosed", "next"}},         // unclosed quote is a character
        FieldCase{"a,,c", ',', {"a", "", "c"}},
        FieldCase{"a,", ',', {"a"}},
        FieldCase{"first,\"x,\"\"y\",z", ',', {"first", "x,\"y\"", "z"}},
        FieldCase{"x,\"q\"", ',', {"x", "q"}}));

TEST(TakeField, MissingFieldIsEmpty)
{
    // An empty view yields an empty field. Past its last field, a FieldReader keeps returning ""
    // for text and 0 for numbers.
    std::string_view rest;
    EXPECT_EQ(TakeField(rest, ',').str(), "");
    FieldReader reader("only");
    EXPECT_EQ(reader.Take().str(), "only");
    EXPECT_FALSE(reader.HasMore());
    EXPECT_EQ(reader.Take().str(), "");
    EXPECT_EQ(reader.TakeNumber(), 0);
}

struct NumberCase {
    const char* field;
    int32_t expected;
};

class NumberTable : public testing::TestWithParam<NumberCase> {};

TEST_P(NumberTable, ReadsDecimalUpToFirstNonDigit)
{
    EXPECT_EQ(ParseNumber(GetParam().field), GetParam().expected);
}

// ParseNumber skips leading blanks, takes at most one sign and reads digits up to the first
// non-digit. Out-of-range values are clamped to the int32 limits, and "--5" or a bare sign gives
// 0.
INSTANTIATE_TEST_SUITE_P(Numbers, NumberTable,
                         testing::Values(NumberCase{"42", 42}, NumberCase{"  -17", -17}, NumberCase{"+8", 8},
                                         NumberCase{"12abc", 12}, NumberCase{"abc", 0}, NumberCase{"", 0},
                                         NumberCase{"-", 0}, NumberCase{"--5", 0}, NumberCase{"\t 7 8", 7},
                                         NumberCase{"99999999999999999999", INT32_MAX},
                                         NumberCase{"-99999999999999999999", INT32_MIN},
                                         NumberCase{"2147483647", INT32_MAX}, NumberCase{"-2147483648", INT32_MIN}));

// Only the first character counts, and it must be Y or y: a leading space or "1" reads as false.
TEST(Flags, TrueExactlyForLeadingY)
{
    EXPECT_TRUE(ParseFlag("Y"));
    EXPECT_TRUE(ParseFlag("yes"));
    EXPECT_TRUE(ParseFlag("Yikes"));
    EXPECT_FALSE(ParseFlag(" Y"));
    EXPECT_FALSE(ParseFlag("N"));
    EXPECT_FALSE(ParseFlag(""));
    EXPECT_FALSE(ParseFlag("1"));
}

TEST(Colours, ThreeNumbersModulo256)
{
    // Each TakeColour reads three numbers, reduced modulo 256. The second triple 256, 257, -1
    // therefore becomes 0, 1, 255.
    FieldReader reader("255,0,128,256,257,-1");
    EXPECT_EQ(reader.TakeColour(), MakeColour(255, 0, 128));
    Colour wrapped = reader.TakeColour();
    EXPECT_EQ(ColourRed(wrapped), 0);
    EXPECT_EQ(ColourGreen(wrapped), 1);
    EXPECT_EQ(ColourBlue(wrapped), 255);
    // Red is the low byte, green the next and blue the third, so MakeColour(1, 2, 3) equals 1 +
    // 512 + 196608 = 197121.
    EXPECT_EQ(MakeColour(1, 2, 3), 1u + 256u * 2u + 65536u * 3u);
}

TEST(KeyLines, SplitAtFirstEquals)
{
    // The key is trimmed of surrounding blanks, and the value keeps its quotes so that a
    // FieldReader can split it into fields.
    KeyLine line = SplitKeyLine("  AppName = \"Pen, Tablet\",12");
    EXPECT_EQ(line.key.str(), "AppName");
    FieldReader value(line.value);
    EXPECT_EQ(value.Take().str(), "Pen, Tablet");
    EXPECT_EQ(value.TakeNumber(), 12);
}

}  // namespace

namespace {

TEST(AppendField, QuotesOnlyWhatTheFieldRuleWouldChange)
{
    // Each of these is appended after "first," and must come back unchanged as the second field.
    // This covers commas, leading and trailing blanks, the empty field and "=".
    const char* fields[] = {"plain", "a,b", " lead", "trail\t", "", "x=y", "C:\\Program Files\\Tool"};
    for (const char* field : fields) {
        Text line("first,");
        AppendField(line, field);
        std::string_view rest = line.view();
        EXPECT_EQ(TakeField(rest, ',').str(), "first");
        EXPECT_EQ(TakeField(rest, ',').str(), field) << line.str();
    }
    Text line;
    AppendField(line, "plain");
    EXPECT_EQ(line.str(), "plain");
    line = Text();
    // The separator argument decides which character forces quoting, so "a=b" is quoted when "="
    // separates the fields.
    AppendField(line, "a=b", '=');
    EXPECT_EQ(line.str(), "\"a=b\"");
    line = Text();
    AppendField(line, "say \"hi\", now");  // cannot be quoted: left as it is
    EXPECT_EQ(line.str(), "say \"hi\", now");
}

}  // namespace
