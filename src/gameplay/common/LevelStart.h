#pragma once
// Whether the level being played has been started. The next level is built while the menu is
// up and lives under it: its guards, turrets and fights wait for the player's start, however
// long the player stays on the menu.

namespace qv {

// True from the current level's start on (its end included, while the finish plays out). A
// level still waiting under the menu, or one being disposed, is not started. Without a level
// manager or a current level (a lone component) nothing waits.
bool HasCurrentLevelStarted();

} // namespace qv
