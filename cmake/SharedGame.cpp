// The shared engine+game library of the test build has no code of its own: it is the static
// engine and game libraries linked whole.
