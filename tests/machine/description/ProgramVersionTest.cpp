#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "machine/SystemInfoUnit.h"
#include "platform/OwnExecutable.h"

TEST(ReadVersionInfo, TheBuiltExecutable) {
  TVersionNumbers Numbers{9, 9, 9, 9};
  const std::string Text = ReadVersionInfo(OwnExecutableFileName(), false, Numbers);
  EXPECT_EQ(Text.rfind("2.7.0.", 0), 0u) << Text;
  EXPECT_EQ(Numbers.Major, 2u);
  EXPECT_EQ(Numbers.Minor, 7u);
  EXPECT_EQ(Numbers.Release, 0u);
  TVersionNumbers Product{9, 9, 9, 9};
  EXPECT_EQ(ReadVersionInfo(OwnExecutableFileName(), true, Product), Text);
  EXPECT_EQ(ProgramVersion(), "2.7.0");
}

TEST(ReadVersionInfo, FilesWithoutTheRecord) {
  const std::string Plain = ::testing::TempDir() + "no_version_record.txt";
  std::ofstream(Plain) << "not a program\n";
  for (const std::string &File : {Plain, std::string("/no/such/file"), std::string("/bin/sh")}) {
    TVersionNumbers Numbers{9, 9, 9, 9};
    EXPECT_EQ(ReadVersionInfo(File, false, Numbers), "No version info") << File;
    EXPECT_EQ(Numbers.Major + Numbers.Minor + Numbers.Release + Numbers.Build, 0u) << File;
  }
  std::remove(Plain.c_str());
}
