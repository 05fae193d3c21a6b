/*
 * Prints one fixed line and ends with status 0, without opening a window.
 */
#include <cstdio>

int main() {
  std::printf("strcomp-bench 2.7.0 is built; its window is not part of this build yet.\n");
  return 0;
}
