#pragma once
// Saves what the window showed in the last drawn frame as a PNG file. Only a driver that
// draws (OpenGL) has pixels; the headless driver has none to give.

#include <string>

namespace engine {

// False with the reason in `error` (no frame drawn yet, no pixels in this driver, the file
// cannot be written); the file is written whole or not at all.
bool SaveScreenshot(const std::string& path, std::string& error);
// Asks the driver to keep its frames readable from now on: one drawing straight into the window
// keeps none, so a run that ends with SaveScreenshot calls this before its frames.
void KeepFramesForScreenshot();

} // namespace engine
