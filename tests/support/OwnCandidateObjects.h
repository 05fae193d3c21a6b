#pragma once
// The object files the build makes as a user makes a candidate of his own
// (tests/CMakeLists.txt, from tests/candidates/loaded/objects/).

#include <string>

// The object file of that name, in the folder OWN_CANDIDATE_OBJECTS.
inline std::string OwnCandidateObject(const std::string &Name) {
  return std::string(OWN_CANDIDATE_OBJECTS) + "/" + Name + ".o";
}
