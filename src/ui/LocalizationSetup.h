#pragma once
// Connects localisation to the content pack at start: translated fonts and assets are loaded
// through the resource loader, and every table in Resources/Localization/ is loaded. Runs
// before the first scene loads; tests with a content pack of their own call Install().

#include <string>

namespace qv {

class LocalizationSetup {
public:
    // The folder of the tables, under the content pack's Resources; one JSON table a file.
    static constexpr const char* TablesFolder = "Resources/Localization";

    // Installs the resolvers and loads the tables of the open content pack, in file-name
    // order. Returns how many tables loaded; a broken table is logged and skipped.
    static int Install();
};

} // namespace qv
