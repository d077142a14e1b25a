# Third-party libraries, all from Debian packages (see the Makefile's package list).
find_package(PkgConfig REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(glm REQUIRED)
find_package(Freetype REQUIRED)
find_package(PNG REQUIRED)
find_package(CURL REQUIRED)
find_package(CLI11 REQUIRED)
find_package(Threads REQUIRED)
find_package(OpenGL REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(ASSIMP REQUIRED IMPORTED_TARGET assimp)
pkg_check_modules(HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz)
find_package(GTest)
find_package(benchmark QUIET)

add_library(qv_thirdparty INTERFACE)
target_link_libraries(qv_thirdparty INTERFACE
  nlohmann_json::nlohmann_json glm::glm Freetype::Freetype PNG::PNG CURL::libcurl
  PkgConfig::BULLET PkgConfig::SDL2 PkgConfig::EPOXY PkgConfig::ASSIMP OpenGL::GL Threads::Threads)
target_compile_definitions(qv_thirdparty INTERFACE GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL)
