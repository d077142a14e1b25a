#pragma once
// Arabic texts of the GDPR window: passed through the Arabic shaper (Arabic-Indic digits on)
// and, for the description, re-laid out line by line around the company name for a text
// component that lays lines out left to right.
//
// The shaper is a platform service; none is installed in this build, so Shape() only turns
// the digits into Arabic-Indic ones and leaves the letters as written.

#include <functional>
#include <string>

namespace qv::UCM {

class ArabicRelayout {
public:
    using Shaper = std::function<std::string(const std::string& text, bool arabicIndicDigits)>;
    static void SetShaper(Shaper shaper);
    static std::string Shape(const std::string& text);
    // The description: placeholder replaced, shaped, broken before the company name (and after
    // it when it is long) and before the letter tah, the lines then in reverse order.
    static std::string Relayout(const std::string& description, const std::string& companyName);
};

} // namespace qv::UCM
