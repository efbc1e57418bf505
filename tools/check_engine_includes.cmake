# Fails when a file of the engine or of the engine's tests includes a game header, or climbs out of
# its folder with "..": the engine knows nothing of the game. The build proves the same for what
# compiles (the engine's include root holds the engine alone); this names the lines.
# Run as: cmake -DROOT=<source folder> -P tools/check_engine_includes.cmake
set(game_folders app content enemies flow map player progress services state ui)
list(JOIN game_folders "|" game)
file(GLOB_RECURSE files ${ROOT}/src/engine/*.h ${ROOT}/src/engine/*.cpp
     ${ROOT}/tests/unit/engine/*.h ${ROOT}/tests/unit/engine/*.cpp)
set(found)
foreach(f ${files})
  file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${lines})
    if(line MATCHES "include[ \t]*[\"<](${game})/" OR line MATCHES "include[ \t]*[\"<][^\">]*\\.\\./")
      file(RELATIVE_PATH rel ${ROOT} ${f})
      list(APPEND found "${rel}: ${line}")
    endif()
  endforeach()
endforeach()
list(LENGTH files count)
if(found)
  list(JOIN found "\n  " text)
  message(FATAL_ERROR "the engine or its tests include the game:\n  ${text}")
endif()
message(STATUS "engine includes: ${count} files read, none includes the game")
