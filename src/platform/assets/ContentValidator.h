#pragma once
// The checks the executable runs on a content pack before it plays: everything every listed
// scene reaches must load, and the first scene must load without an error. Each check hands
// back one line naming the file, the JSON path and the reason.

#include <string>

namespace engine {

class ContentValidator {
public:
    // Follows every asset reference ({"guid": ...} or {"path": ...}) of every scene of the
    // build list and loads what it names; the assets loaded read their own references in
    // turn, so everything reachable is checked. Needs an engine. False with the first problem.
    static bool CheckReachableAssets(std::string& error);
    // Loads the first scene of the build list. False when it cannot be loaded or any content
    // error was logged meanwhile: the first error, and how many more there were.
    static bool LoadFirstScene(std::string& error);
};

} // namespace engine
