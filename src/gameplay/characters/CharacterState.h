#pragma once
// What a character is doing: idle, attacking, dead, or walking to the crowd after being freed.

namespace qv {

enum class CharacterState { None = 0, Idle = 1, Attack = 2, Killed = 3, MoveToCrowd = 4 };

} // namespace qv
