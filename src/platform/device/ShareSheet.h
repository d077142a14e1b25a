#pragma once
// Stand-in for the phone's share sheet: hands a file to whatever app the player picks. Nothing
// leaves the machine; every request is recorded, in order, with the file's contents as they
// were when shared, so tests and tools can read back what would have been sent. A file that
// cannot be read is refused and not recorded.

#include <string>
#include <vector>

namespace engine {

class ShareSheet {
public:
    struct Request {
        std::string path;
        std::string contents;
    };

    static bool ShareFile(const std::string& path);
    static std::vector<Request> Requests();
    static void Reset();
};

} // namespace engine
