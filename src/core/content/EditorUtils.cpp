/*
 * Takes the project name from the data path by splitting it at slashes.
 */
#include "core/content/EditorUtils.h"

#include <vector>

#include "platform/engine/runtime/Application.h"

namespace qv {

const std::string& EditorUtils::ProjectName() {
    static const std::string name = [] {
        std::vector<std::string> parts;
        std::string current;
        for (char c : engine::Application::dataPath()) {
            if (c == '/') {
                parts.push_back(current);
                current.clear();
            } else {
                current += c;
            }
        }
        parts.push_back(current);
        // "/work/Game/Data" splits into "", "work", "Game" and "Data", giving "Game"; a path
        // without a slash gives the empty text.
        return parts.size() >= 2 ? parts[parts.size() - 2] : std::string();
    }();
    return name;
}

} // namespace qv
