#pragma once
// A locale whose decimal separator is a comma (de_DE.UTF-8), switched on for
// the lifetime of the object and the previous locale restored afterwards.
// When the system lacks it, it is compiled once with localedef into a
// temporary folder that LOCPATH then points to.

#include <clocale>
#include <cstdlib>
#include <stdexcept>
#include <string>

class TCommaLocale {
 public:
  TCommaLocale() {
    const char *Current = std::setlocale(LC_ALL, nullptr);
    Previous = Current != nullptr ? Current : "C";
    if (std::setlocale(LC_ALL, Name) == nullptr) {
      const std::string Folder = CompiledFolder();
      setenv("LOCPATH", Folder.c_str(), 1);
      if (std::setlocale(LC_ALL, Name) == nullptr)
        throw std::runtime_error("the de_DE.UTF-8 locale is not available (the locales package is needed)");
    }
  }
  ~TCommaLocale() { std::setlocale(LC_ALL, Previous.c_str()); }
  TCommaLocale(const TCommaLocale &) = delete;
  TCommaLocale &operator=(const TCommaLocale &) = delete;

 private:
  static constexpr const char *Name = "de_DE.UTF-8";

  static std::string CompiledFolder() {
    static const std::string Folder = [] {
      char Template[] = "/tmp/strcomp-locale-XXXXXX";
      const char *Made = mkdtemp(Template);
      if (Made == nullptr) throw std::runtime_error("cannot create a folder for the test locale");
      const std::string Path = Made;
      const std::string Command = "localedef -i de_DE -f UTF-8 '" + Path + "/" + Name + "' >/dev/null 2>&1";
      // localedef may report warnings with a non-zero status and still
      // write the locale; whether it is usable shows in setlocale.
      (void)std::system(Command.c_str());
      return Path;
    }();
    return Folder;
  }

  std::string Previous;
};
