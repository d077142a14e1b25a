#pragma once
// An application version compared number by number ("1.2" == "1.2.0" < "1.10").

#include <string>
#include <vector>

namespace qv {

class AppVersion {
public:
    explicit AppVersion(std::string version = {});
    const std::string& Version() const { return _version; }
    const std::vector<int>& Numbers() const { return _numbers; }
    // -1, 0 or 1; a missing position counts as 0. CompareTo(nullptr) is 1.
    int CompareTo(const AppVersion* other) const;
    int CompareTo(const AppVersion& other) const { return CompareTo(&other); }
    bool operator<(const AppVersion& o) const { return CompareTo(o) < 0; }
    bool operator>(const AppVersion& o) const { return CompareTo(o) > 0; }
    bool operator==(const AppVersion& o) const { return CompareTo(o) == 0; }

private:
    std::string _version;
    std::vector<int> _numbers;
};

class AppVersionUtils {
public:
    // True when version is greater than down and not greater than up.
    static bool IsUpgrade(const AppVersion& version, const AppVersion& down, const AppVersion& up);
};

} // namespace qv
