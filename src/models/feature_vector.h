#pragma once

#include <QString>

#include <boost/json/object.hpp>

#include <string_view>

namespace orvane {

// The 25 named values of one session. Field order is the order of the stored JSON keys.
class FeatureVector {
public:
    struct Fields {
        QString sessionId {};
        qint64 digitSum = 0;
        qint64 lastDigit = 0;
        qint64 last2Digits = 0;
        qint64 last3Digits = 0;
        qint64 mod2 = 0;
        qint64 mod3 = 0;
        qint64 mod5 = 0;
        qint64 mod6 = 0;
        qint64 mod7 = 0;
        qint64 mod9 = 0;
        qint64 mod10 = 0;
        qint64 d1 = 0;
        qint64 d2 = 0;
        qint64 d3 = 0;
        qint64 diceTotal = 0;
        qint64 weightedDice = 0;
        qint64 difference12 = 0;
        qint64 difference23 = 0;
        QString diceParityPattern {};
        qint64 orderedDiceCode = 0;
        qint64 interactD1Mod6 = 0;
        qint64 interactD2Mod6 = 0;
        qint64 interactD3Mod6 = 0;
        qint64 interactTotalMod9 = 0;

        bool operator==(const Fields&) const = default;
    };

    FeatureVector() = default;
    explicit FeatureVector(Fields fields) : f_(std::move(fields)) { }

    // All 25 keys in field order; texts as JSON strings, every other value a JSON integer.
    boost::json::object toJson() const;
    // Compact: no white space between tokens.
    std::string toJsonString() const;

    // Reals are truncated toward zero; a missing key, a null or a value of the wrong kind is a
    // TypeError. Extra keys are ignored, nothing is range-checked or recomputed.
    static FeatureVector fromJson(const boost::json::object& object);
    // Malformed JSON is a FormatError; a value that is not an object is a TypeError.
    static FeatureVector fromJsonString(std::string_view text);

    const Fields& fields() const { return f_; }
    const QString& sessionId() const { return f_.sessionId; }
    qint64 digitSum() const { return f_.digitSum; }
    qint64 lastDigit() const { return f_.lastDigit; }
    qint64 last2Digits() const { return f_.last2Digits; }
    qint64 last3Digits() const { return f_.last3Digits; }
    qint64 mod2() const { return f_.mod2; }
    qint64 mod3() const { return f_.mod3; }
    qint64 mod5() const { return f_.mod5; }
    qint64 mod6() const { return f_.mod6; }
    qint64 mod7() const { return f_.mod7; }
    qint64 mod9() const { return f_.mod9; }
    qint64 mod10() const { return f_.mod10; }
    qint64 d1() const { return f_.d1; }
    qint64 d2() const { return f_.d2; }
    qint64 d3() const { return f_.d3; }
    qint64 diceTotal() const { return f_.diceTotal; }
    qint64 weightedDice() const { return f_.weightedDice; }
    qint64 difference12() const { return f_.difference12; }
    qint64 difference23() const { return f_.difference23; }
    const QString& diceParityPattern() const { return f_.diceParityPattern; }
    qint64 orderedDiceCode() const { return f_.orderedDiceCode; }
    qint64 interactD1Mod6() const { return f_.interactD1Mod6; }
    qint64 interactD2Mod6() const { return f_.interactD2Mod6; }
    qint64 interactD3Mod6() const { return f_.interactD3Mod6; }
    qint64 interactTotalMod9() const { return f_.interactTotalMod9; }

    bool operator==(const FeatureVector&) const = default;

private:
    Fields f_;
};

}  // namespace orvane
