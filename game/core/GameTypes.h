#pragma once
// The enumerations shared across the game; their values are the stored and compared integers.

namespace tp {

enum class GameType { Simple = 0, Word = 1, Count = 2, Match = 3, LudoBot = 4, LudoLocal = 5, Quickplay = 6, EndLess = 7 };
enum class MissionType { modelComplete = 0, popBubbles = 1 };
enum class RewardType { coins = 0, gems = 1, models = 2 };
enum class PopCategory { all = 0, animals = 1, simpledimple = 2 };
enum class Player { Player1 = 0, Player2 = 1 };

}  // namespace tp
