#pragma once
// The operating system's basic version record: the distribution's name, the
// kernel's major.minor.patch and the kernel's build text.

#include <string>

struct TOSVersionRecord {
  std::string ProductName;  // PRETTY_NAME of /etc/os-release, or "Linux"
  int Major = 0;
  int Minor = 0;
  int Build = 0;            // the kernel's patch level
  std::string ServicePack;  // uname version, e.g. "#1 SMP PREEMPT_DYNAMIC ..."
};

// Reads the record of the running system; raises EOSError when uname fails.
TOSVersionRecord ReadOSVersion();

// The PRETTY_NAME value of an os-release text (quotes and escapes removed);
// empty when it has none.
std::string PrettyNameOf(const std::string &OSReleaseText);

// Splits a kernel release such as "6.1.0-18-amd64" into its three leading
// numbers; missing numbers are 0.
void ParseKernelRelease(const std::string &Release, int &Major, int &Minor, int &Patch);
