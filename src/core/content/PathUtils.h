#pragma once
// Path text helpers used by asset links.

#include <string>

namespace qv {

class PathUtils {
public:
    static constexpr char CHAR_DOT = '.';
    // The path without its extension. A dot in the first or last position is not an
    // extension dot; a path with no other dot gives the empty text.
    static std::string RemovePathExtension(const std::string& path);
    // Deletes the directory's files and subdirectories, the directory itself and the sibling
    // "<dir>.meta" file.
    static void DeleteDirectory(const std::string& dir);
    // Creates the directory when it does not exist.
    static void CheckDirectory(const std::string& dir);
};

} // namespace qv
