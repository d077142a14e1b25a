#pragma once
// What the engine's own content checks cannot know about the game's start: the loading scene's
// entry point names a game scene that is in the build list and holds the game's entry point
// (GameManager), and every level of the catalogues that entry point lists is a template with
// its level component. Any of these would leave the game on the loading screen for ever.

#include <string>

namespace qv {

// Needs the pack open and an engine (the catalogues are loaded). False with one line naming
// the file, the JSON path and the reason.
bool CheckStartupContent(std::string& error);

} // namespace qv
