// Must not compile with the portable build's flags: objects at namespace
// scope made or destroyed by code run as the library loads and unloads, in
// an order across files that differs between linkers. tools/portable/selftest.py
// compiles this file as its proof that such an object fails the build.
#include <string>

// made by code: its constructor is not constexpr
struct Definition {
  explicit Definition(const char* text) : name(text[0] == '\0' ? nullptr : text) {}
  const char* name;
};
Definition data_visualizer_probe_definition("made as the library loads");

// destroyed by code at exit
std::string data_visualizer_probe_text("destroyed as the process ends");
