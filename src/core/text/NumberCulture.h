#pragma once
// The symbols a number text is written with. Texts that must read the same on every device use
// English(); texts shown in the device's own way use Current(), which the device layer may set.

#include <string>

namespace qv {

struct NumberCulture {
    std::string DecimalSeparator = ".";
    std::string GroupSeparator = ",";
    int GroupSize = 3;
    std::string NegativeSign = "-";
    std::string PercentSymbol = "%";
    std::string NaNSymbol = "NaN";
    std::string PositiveInfinitySymbol = "\u221E";
    std::string NegativeInfinitySymbol = "-\u221E";
    // Decimals of the fixed and grouped standard formats when they give no count.
    int NumberDecimalDigits = 2;

    // "en-CA": what prices, balances and rewards are always written in.
    static const NumberCulture& English();
    // The device's culture; until the device layer says otherwise it is the English one, so
    // digits never depend on the machine's locale settings.
    static const NumberCulture& Current();
    static void SetCurrent(const NumberCulture& culture);
};

} // namespace qv
