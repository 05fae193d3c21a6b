#pragma once
// Scratch folders of a test: a fresh folder under /tmp for the files of a
// test and the programs it starts, and one that is the current folder while
// it lives, as the results files of a run are in the current folder.

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

// A fresh folder /tmp/Prefix.XXXXXX, removed with the log the output of the
// programs started in it went to (the folder's name plus ".log") when the
// test ends.
struct TProgramFolder {
  explicit TProgramFolder(const std::string &Prefix) {
    std::string Template = "/tmp/" + Prefix + ".XXXXXX";
    if (mkdtemp(Template.data()) != nullptr) Path = Template;
  }
  ~TProgramFolder() {
    if (Path.empty()) return;
    std::error_code Ignored;
    std::filesystem::remove_all(Path, Ignored);
    std::filesystem::remove(Path.string() + ".log", Ignored);
  }
  TProgramFolder(const TProgramFolder &) = delete;
  TProgramFolder &operator=(const TProgramFolder &) = delete;
  std::filesystem::path Path;
};

// A fresh folder that is the current folder from its making until it goes.
struct TWorkingFolder : TProgramFolder {
  explicit TWorkingFolder(const std::string &Prefix) : TProgramFolder(Prefix) {
    std::filesystem::current_path(Path);
  }
  ~TWorkingFolder() {
    std::error_code Ignored;
    std::filesystem::current_path(Previous, Ignored);
  }
  const std::filesystem::path Previous = std::filesystem::current_path();
};
