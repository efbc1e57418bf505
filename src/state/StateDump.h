// The whole global game state as one JSON document (canonical text form): every ClsData field
// by name, records as objects of their members, arrays as arrays. Used by --dump-state and the
// scripted tests to compare runs.
#pragma once

#include <string>

namespace starsail {

std::string DumpStateJson();

}  // namespace starsail
