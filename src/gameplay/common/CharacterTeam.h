#pragma once
// Which side a character is on.

namespace qv {

enum class CharacterTeam { None = 0, Enemy = 1, Player = 2 };

} // namespace qv
