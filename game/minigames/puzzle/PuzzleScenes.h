#pragma once
// The three puzzle scenes: the word puzzle, the count puzzle and match pairs, each a toy on the
// shared puzzle stage with its controller on the main camera.

namespace tp {

class Scenes;

void BuildWordPuzzleScene();
void BuildCountPuzzleScene();
void BuildMatchPuzzleScene();

// Registers the scenes at their build indices and the bubbles that take over from Pop in them.
void RegisterPuzzleScenes(Scenes& scenes);

}  // namespace tp
