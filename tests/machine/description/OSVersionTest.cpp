// The operating system's name and kernel release in the header lines.
#include <gtest/gtest.h>

#include <string>

#include "machine/description/OSVersion.h"

TEST(OSVersion, PrettyNameFromOSRelease) {
  EXPECT_EQ(PrettyNameOf("NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\n"),
            "Debian GNU/Linux 12 (bookworm)");
  EXPECT_EQ(PrettyNameOf("PRETTY_NAME=Alpine\r\n"), "Alpine");
  EXPECT_EQ(PrettyNameOf("PRETTY_NAME='Say \\\"hi\\\"'\n"), "Say \"hi\"");
  EXPECT_EQ(PrettyNameOf("NAME=x\nMY_PRETTY_NAME=\"no\"\n"), "");
}

TEST(OSVersion, KernelReleaseNumbers) {
  struct {
    const char *Release;
    int Major, Minor, Patch;
  } const Cases[] = {{"6.1.0-18-amd64", 6, 1, 0},
                     {"6.18.44", 6, 18, 44},
                     {"5.15", 5, 15, 0},
                     {"4.19.0+", 4, 19, 0},
                     {"", 0, 0, 0}};
  for (const auto &Case : Cases) {
    int Major = -1, Minor = -1, Patch = -1;
    ParseKernelRelease(Case.Release, Major, Minor, Patch);
    EXPECT_EQ(Major, Case.Major) << Case.Release;
    EXPECT_EQ(Minor, Case.Minor) << Case.Release;
    EXPECT_EQ(Patch, Case.Patch) << Case.Release;
  }
}

TEST(OSVersion, ThisMachine) {
  const TOSVersionRecord Version = ReadOSVersion();
  EXPECT_FALSE(Version.ProductName.empty());
  EXPECT_GE(Version.Major, 2);
  EXPECT_FALSE(Version.ServicePack.empty());
}
