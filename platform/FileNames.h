#pragma once
// The parts of a file name, as every module that names files splits them.
//
//   FolderOf("out/run.json") == "out";  BaseNameOf("out/run.json") == "run.json"

#include <string>

// The folder part of a name: "." for a name without one, "/" for a file
// right under the root.
std::string FolderOf(const std::string &FileName);

// The name without its folder.
std::string BaseNameOf(const std::string &FileName);
