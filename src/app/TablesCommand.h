// `starsail tables NAME [ARGS]`: balance sheets and number texts printed by the game's own
// functions, for designers and tests.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace starsail::app {

int TablesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace starsail::app
