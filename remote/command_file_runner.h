// The input file poll hands a command file (first word "@", neither "@GPS_LATLON" nor
// "@GPS_XY") to the command interpreter, which lives with the map windows: the map program
// installs it here. Without one, each command line is logged as not run and closed with
// "@END", so that the program waiting for the replies goes on.
#pragma once

#include <cstdio>
#include <functional>

// Runs the commands of the stream (rewound to its first line). True when the file may be
// deleted; false when reading it failed (the file is kept for the next tick).
using CommandFileRunner = std::function<bool(FILE* stream)>;

// Installs the interpreter (an empty function removes it).
void SetCommandFileRunner(CommandFileRunner runner);
