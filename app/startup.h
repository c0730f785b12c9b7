#pragma once

class GameLock;

// What the program sets up before its first screen, shared with the tests so
// they see the game's windows as a player does.
namespace app {

// Names the program, its icon, the toolkit's texts in Spanish and the game's look. The
// windows carry exactly their own captions: no program name is added to them.
void configureApplication();

// Everything before the splash: the start check (the lock is taken and kept
// in `lock`), the career file opened, and a career left behind by a run that
// did not end through the game's exits discarded, with one message to say so.
// False when the game cannot start; the player has been told why.
bool prepareStart(GameLock &lock);

} // namespace app
