// Must not compile for the macOS deployment targets (10.13, 11.0): libc++
// marks floating-point std::to_chars as introduced in macOS 13.3, and the
// portable build turns that availability markup on. tools/portable/build.py
// compiles this file as its proof that such a feature fails the build.
#include <charconv>

int data_visualizer_probe(char* first, char* last, double value) {
  return static_cast<int>(std::to_chars(first, last, value).ptr - first);
}
