#pragma once
// Price texts as the store flow shows and reports them, independent of the machine's locale:
// numbers in the invariant form ("4.99", never "4,99"), and a store's localised price text with
// its decimal separator made a point.

#include <string>

namespace qv {

struct StorePriceText {
    // The shortest text that reads back as the same float: 4.99f gives "4.99", 5 gives "5".
    static std::string Invariant(float value);
    // Two decimals, rounded: 1299 gives "1299.00".
    static std::string TwoDecimals(double value);
    // The price text with its decimal separator (only that) as a point: "4,99 €" gives "4.99 €",
    // "1,299.00" is left as it is, grouping separators stay ("1.299,00 €" gives "1.299.00 €").
    // `price` settles a lone separator before three digits ("1,299" is 1299 or 1.299).
    static std::string WithDecimalPoint(const std::string& text, double price);
};

} // namespace qv
