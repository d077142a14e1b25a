#pragma once
// Which of the game's cameras a component means: the main (world) camera or the UI camera.

namespace qv {

enum class ProjectCameraType : int { Default = 0, Gui = 1 };

} // namespace qv
