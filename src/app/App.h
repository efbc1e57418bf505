// The program's entry: the command line, choosing a backend, and running the game.
#pragma once

namespace starsail::app {

int Main(int argc, char** argv);

}  // namespace starsail::app
