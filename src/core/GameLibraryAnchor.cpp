// Keeps the game library non-empty while its folders are still being filled.
namespace qv {
int GameLibraryAnchor() { return 0; }
} // namespace qv
