#pragma once

// What the program sets up before its first screen, shared with the tests so
// they see the game's windows as a player does.
namespace app {

// Names the program, its icon, the toolkit's texts in Spanish and the game's look. The
// windows carry exactly their own captions: no program name is added to them.
void configureApplication();

} // namespace app
