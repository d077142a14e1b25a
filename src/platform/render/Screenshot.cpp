/*
 * Reads the last frame back from the OpenGL driver, encodes it as PNG and hands the bytes to an
 * atomic file write; the first step that fails ends the save with its reason in `error`.
 */
#include "platform/render/Screenshot.h"

#include "platform/render/RenderServer.h"
#include "platform/render/assets/Texture2D.h"
#include "platform/render/gl/GlRenderDriver.h"
#include "platform/storage/AtomicFile.h"

namespace engine {

bool SaveScreenshot(const std::string& path, std::string& error) {
    auto* gl = RenderServer::Get().DriverAs<GlRenderDriver>();
    if (!gl) {
        error = std::string("a screenshot needs a window; the '") + RenderServer::Get().Driver().Name() +
                "' driver draws no pixels";
        return false;
    }
    const auto pixels = gl->ReadPixels();
    if (!pixels) {
        // A missing frame has two causes, told apart here by whether the driver was asked to keep
        // its frames.
        error = gl->keepFrames() ? "no frame has been drawn yet"
                                 : "the frames went straight into the window (KeepFramesForScreenshot keeps them)";
        return false;
    }
    const std::vector<std::uint8_t> png = pixels->EncodeToPNG();
    if (png.empty()) {
        error = "the frame could not be encoded as PNG";
        return false;
    }
    return AtomicFile::Write(path, std::string(png.begin(), png.end()), &error);
}

void KeepFramesForScreenshot() {
    // Under a driver that is not OpenGL this does nothing; SaveScreenshot reports that case later.
    if (auto* gl = RenderServer::Get().DriverAs<GlRenderDriver>()) gl->SetKeepFrames(true);
}

} // namespace engine
