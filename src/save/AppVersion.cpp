#include "save/AppVersion.h"

#include <charconv>

namespace qv {

AppVersion::AppVersion(std::string version) : _version(std::move(version)) {
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = _version.find('.', start);
        const std::string part = _version.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        int value = 0;
        const char* first = part.data();
        const char* last = part.data() + part.size();
        // Leading '+' or spaces would be accepted by a lenient parser; a strict parse of the
        // whole part keeps "3-beta" at 0, as a part that does not parse counts as 0.
        auto [ptr, ec] = std::from_chars(first, last, value);
        if (ec != std::errc() || ptr != last) value = 0;
        _numbers.push_back(value);
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
}

int AppVersion::CompareTo(const AppVersion* other) const {
    if (!other) return 1;
    const std::size_t n = std::max(_numbers.size(), other->_numbers.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int a = i < _numbers.size() ? _numbers[i] : 0;
        const int b = i < other->_numbers.size() ? other->_numbers[i] : 0;
        if (a != b) return a < b ? -1 : 1;
    }
    return 0;
}

bool AppVersionUtils::IsUpgrade(const AppVersion& version, const AppVersion& down, const AppVersion& up) {
    return version.CompareTo(down) > 0 && version.CompareTo(up) <= 0;
}

} // namespace qv
