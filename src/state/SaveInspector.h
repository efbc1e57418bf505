// The save inspector behind `starsail save ...`: prints save files as canonical JSON and writes
// save files from it.
//
//   save dump FILE                 one binary save file (its shape found from its root)
//   save dump-dir DIR              every save file of a folder, one object keyed by file name
//   save pack SHAPE IN.json OUT    a binary save file of the named shape
//   save items-dump [--plain] FILE
//   save items-pack [--plain] IN.json OUT
//
// --plain reads or writes item lines without the cipher. Bad input gets a one-line message on
// `err` and exit status 1. The tools read without taking the data folder's lock (a running game
// may be looked at), only regular files and at most a save file's cap; pack and items-pack
// refuse to write into a folder that a running game holds, and pack refuses a number too large
// for its member (1e999 would be written as infinity), naming the member.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace starsail {

class SaveInspector final {
  public:
    // The shape names of the binary save files, in the save folder's table order.
    static std::vector<std::string> ShapeNames();
};

// `args` are the words after "save" (a leading "save" is skipped too).
int SaveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace starsail
