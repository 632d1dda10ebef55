/*
 * Pins the JSON form of a feature vector: the exact compact text it writes and the rules for
 * reading that text back. Vectors come from the real feature engine through one helper, so
 * expected numbers depend on its formulas as well as on the serializer. Reading is tested through
 * two entries, raw text and an already parsed object, which must agree on the edited members. The
 * failures split in two: text that is not one well-formed JSON document gives FormatError, while
 * well-formed JSON of the wrong shape gives TypeError.
 */
#include "models/feature_vector.h"

#include "prediction/feature_engine.h"
#include "support/printers.h"
#include "utils/errors.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <gtest/gtest.h>

namespace orvane {
namespace {

// Builds a vector from a Latin-1 session ID and three dice. The ID stays text throughout, which
// lets a caller pass leading zeros or more digits than a 64-bit integer holds.
FeatureVector extract(const char* id, int d1, int d2, int d3)
{
    return FeatureEngine().extract(SessionInput(QString::fromLatin1(id), d1, d2, d3));
}

TEST(FeatureVector, CompactJsonInFieldOrder)
{
    // Compares the whole string, so a renamed key, a changed order or added whitespace fails here.
    // Some values can be followed by hand: 6 + 6 + 6 = 18 for diceTotal, and 1·6 + 2·6 + 3·6 = 36
    // for weightedDice.
    EXPECT_EQ(extract("7", 6, 6, 6).toJsonString(),
        R"({"sessionId":"7","digitSum":7,"lastDigit":7,"last2Digits":7,"last3Digits":7,)"
        R"("mod2":1,"mod3":1,"mod5":2,"mod6":1,"mod7":0,"mod9":7,"mod10":7,"d1":6,"d2":6,)"
        R"("d3":6,"diceTotal":18,"weightedDice":36,"difference12":0,"difference23":0,)"
        R"("diceParityPattern":"EEE","orderedDiceCode":666,"interactD1Mod6":1,)"
        R"("interactD2Mod6":1,"interactD3Mod6":1,"interactTotalMod9":7})");
}

TEST(FeatureVector, RoundTripsFieldForField)
{
    // The 20-digit ID exceeds the qint64 range and "0007" has leading zeros; both would come back
    // changed if sessionId passed through a number.
    for (const FeatureVector& v :
        {extract("98765432109876543210", 2, 5, 3), extract("0007", 1, 6, 2)}) {
        EXPECT_EQ(FeatureVector::fromJsonString(v.toJsonString()), v);
    }
}

TEST(FeatureVector, ReadingRules)
{
    // Each case edits one member of a valid stored object.
    struct Case {
        const char* key;
        const char* json;  // nullptr removes the key
        bool typeError;
        qint64 digitSum;  // expected when read
    };
    // Numbers are cut toward zero, so 12.9 reads as 12 and -1.5 as -1, and must then fit qint64.
    // The lower bound -9223372036854775808 is accepted, while 9223372036854775808, one above the
    // maximum, is a TypeError. Unknown keys are ignored; a missing or null feature is an error.
    const Case cases[] = {
        {"digitSum", "12.9", false, 12},
        {"digitSum", "-1.5", false, -1},
        {"digitSum", "-0.5", false, 0},
        {"digitSum", "1e2", false, 100},
        {"digitSum", "0E999", false, 0},  // read as NaN by the parser
        {"digitSum", "-9223372036854775808", false, std::numeric_limits<qint64>::min()},
        {"extraKey", "[1, 2]", false, 7},
        {"mod7", nullptr, true, 0},
        {"mod7", "null", true, 0},
        {"digitSum", "\"12\"", true, 0},
        {"digitSum", "true", true, 0},
        {"digitSum", "{}", true, 0},
        {"sessionId", "7", true, 0},
        {"diceParityPattern", "null", true, 0},
        {"digitSum", "9223372036854775808", true, 0},
        {"digitSum", "1e300", true, 0},
        {"digitSum", "-9.3e18", true, 0},
    };
    const boost::json::object valid = extract("7", 6, 6, 6).toJson();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " = " << (c.json ? c.json : "(missing)"));
        boost::json::object edited = valid;
        std::string text;
        if (c.json == nullptr) {
            edited.erase(c.key);
            text = boost::json::serialize(edited);
        } else {
            // The value goes in as written: some do not survive being parsed and serialized.
            edited[c.key] = "@value@";
            text = boost::json::serialize(edited);
            // The search includes the quotes, so 9 characters go: the 7 of the marker and its 2
            // quotes. A number such as 12.9 therefore lands unquoted, while the case "\"12\""
            // brings its own quotes and stays a string.
            text.replace(text.find("\"@value@\""), 9, c.json);
            // Parsing the edited text again gives fromJson the same value that fromJsonString
            // sees, including the NaN case.
            edited = boost::json::parse(text).as_object();
        }
        if (c.typeError) {
            EXPECT_THROW(FeatureVector::fromJsonString(text), TypeError);
            EXPECT_THROW(FeatureVector::fromJson(edited), TypeError);
        } else {
            EXPECT_EQ(FeatureVector::fromJsonString(text).digitSum(), c.digitSum);
            EXPECT_EQ(FeatureVector::fromJson(edited).digitSum(), c.digitSum);
        }
    }
}

TEST(FeatureVector, ReadsStoredTextAsAWholeDocument)
{
    const std::string valid = extract("7", 6, 6, 6).toJsonString();
    // Without its braces the member list can be joined with extra members before or after it,
    // which makes repeated keys possible. It already holds digitSum 7, the value expected wherever
    // the added key must not win.
    const std::string body = valid.substr(1, valid.size() - 2);  // members without braces

    // Escapes, nesting and repeated keys, as a JSON reader sees them: the last of a repeated key
    // wins, and keys inside nested values are not features.
    const std::pair<std::string, qint64> cases[] = {
        {"{" + body + R"(,"digitSum":3})", 3},
        {R"({"digitSum":3,)" + body + "}", 7},
        {"{" + body + R"(,"nested":{"digitSum":99,"more":[{"digitSum":98}]}})", 7},
        {" \n{" + body + "}\t ", 7},
    };
    for (const auto& [text, digitSum] : cases) {
        EXPECT_EQ(FeatureVector::fromJsonString(text).digitSum(), digitSum) << text;
    }
    std::string escaped = valid;
    escaped.replace(escaped.find(R"("EEE")"), 5, R"("\u0045E\u0045")");
    EXPECT_EQ(FeatureVector::fromJsonString(escaped).diceParityPattern(), QStringLiteral("EEE"));

    // The last value of a repeated key decides even when it is unusable: the earlier valid 7 does
    // not rescue the null.
    EXPECT_THROW(FeatureVector::fromJsonString("{" + body + R"(,"digitSum":null})"), TypeError);
    EXPECT_THROW(FeatureVector::fromJsonString(valid + " {}"), FormatError);
    EXPECT_THROW(FeatureVector::fromJsonString(valid + "x"), FormatError);
}

TEST(FeatureVector, UndecodableOrNonObjectText)
{
    EXPECT_THROW(FeatureVector::fromJsonString(""), FormatError);
    EXPECT_THROW(FeatureVector::fromJsonString(R"({"sessionId":"7",)"), FormatError);
    EXPECT_THROW(FeatureVector::fromJsonString("[]"), TypeError);
    EXPECT_THROW(FeatureVector::fromJsonString("\"text\""), TypeError);
    // Starts like an array but is cut off. FormatError shows that the document must be complete
    // before its top-level type is judged, unlike the finished "[]" above.
    EXPECT_THROW(FeatureVector::fromJsonString("[1, {"), FormatError);
    EXPECT_THROW(FeatureVector::fromJsonString("{\"sessionId\":\"\xff\"}"), FormatError);
}

}  // namespace
}  // namespace orvane
