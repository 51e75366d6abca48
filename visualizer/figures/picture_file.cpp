#include "picture_file.hpp"

#include <array>
#include <string_view>

#include "../core/access.hpp"
#include "../core/bound_names.hpp"
#include "../core/context.hpp"
#include "../core/making.hpp"
#include "../core/operators.hpp"
#include "../module_names.hpp"

namespace dv::figures {

using namespace dv::core;

namespace {

// What imsave draws with matplotlib itself; every other format is Pillow's.
constexpr std::array<std::string_view, 4> kVectorFormats = {"pdf", "ps", "eps", "svg"};

// A new file's permissions before the umask, as open() gives them.
constexpr long kNewFileMode = 0666;

// ".png" of "chart.png", "" of "chart"; the suffix as os.path.splitext
// finds it, lower-cased.
Ref suffix_of(Borrowed os, Borrowed file_name) {
  Ref parts = call(attr(attr(os, "path"), "splitext"), {file_name});
  return call_method(item(parts, 1), "lower", {});
}

// The Pillow format that writes files of `suffix`, lower-cased: "jpeg" for
// ".jpg", "tiff" for ".tif"; "" when Pillow reads such files but cannot
// write them, or knows no such suffix.
std::string pillow_format(Borrowed suffix) {
  Ref pillow = import_module("PIL.Image");
  Ref format = dict_get(call_method(pillow, "registered_extensions", {}), suffix);
  if (!format || !contains(attr(pillow, "SAVE"), format)) return {};
  return utf8(call_method(format, "lower", {}));
}

unsigned long flag(Borrowed os, const char* name) {
  Ref value = attr_if_present(os, name);  // O_BINARY is Windows' alone
  return value ? static_cast<unsigned long>(index_value(value)) : 0;
}

// The permissions `path` has, or -1 when it is no file yet.
long permissions_of(Borrowed os, Borrowed path) {
  if (!is_true(call(attr(attr(os, "path"), "isfile"), {path}))) return -1;
  Ref mode = attr(call(attr(os, "stat"), {path}), "st_mode");
  return static_cast<long>(index_value(call(attr(import_module("stat"), "S_IMODE"), {mode})));
}

// "<directory>/.<name>.<random>.tmp": hidden beside the target, on its file
// system, so that the replacement is a rename. The name is cut to stay
// within a file name's length.
Ref temporary_beside(Borrowed os, Borrowed target) {
  Ref path = attr(os, "path");
  Ref directory = call(attr(path, "dirname"), {target});
  Ref name = slice(call(attr(path, "basename"), {target}), 0, 200);
  Ref random = call_method(call(attr(os, "urandom"), {integer(6)}), "hex", {});
  Ref hidden = concat_text({text("."), name, text("."), random, text(".tmp")});
  return call(attr(path, "join"), {directory, hidden});
}

// os.write until every byte is in: a write may take only a part.
void write_all(Borrowed os, Borrowed descriptor, Borrowed contents) {
  Ref rest = call(attr(import_module("builtins"), "memoryview"), {contents});
  Ref write = attr(os, "write");
  while (length(rest) > 0) {
    const Py_ssize_t written = index_value(call(write, {descriptor, rest}));
    rest = slice(rest, written, PY_SSIZE_T_MAX);
  }
}

}  // namespace

std::string format_for(Borrowed file_name) {
  Ref suffix = suffix_of(import_module("os"), file_name);
  const std::string extension = utf8(suffix);
  if (extension.empty()) return "png";
  std::string format = extension.substr(1);
  for (std::string_view vector : kVectorFormats) {
    if (format == vector) return format;
  }
  return pillow_format(suffix);
}

const char* written_formats_text() {
  return "PNG (also for a name without a suffix), JPEG, TIFF, WebP, BMP, GIF and the other formats Pillow writes, "
         "and PDF, SVG, EPS and PS";
}

Ref encoded_picture(Borrowed rgba, const std::string& format) {
  Ref buffer = call(attr(import_module("io"), "BytesIO"), {});
  Ref imsave = attr(attr(module_name(module_names::matplotlib), "image"), "imsave");
  // The samples as they are, top row first, whatever matplotlib's settings.
  call(imsave, {buffer, rgba}, {"format"_a = text(format.c_str()), "origin"_a = text("upper")});
  return call_method(buffer, "getvalue", {});
}

void write_replacing(Borrowed target, Borrowed contents) {
  Ref os = import_module("os");
  Ref real = call(attr(attr(os, "path"), "realpath"), {target});
  const long kept_mode = permissions_of(os, real);
  Ref temporary = temporary_beside(os, real);
  const unsigned long flags = flag(os, "O_WRONLY") | flag(os, "O_CREAT") | flag(os, "O_EXCL") | flag(os, "O_BINARY");
  Ref descriptor =
      call(attr(os, "open"), {temporary, unsigned_integer(flags), integer(kept_mode >= 0 ? kept_mode : kNewFileMode)});
  bool open = true;
  undo_on_error(
      [&] {
        write_all(os, descriptor, contents);
        open = false;  // closed even when close() reports an error
        call(attr(os, "close"), {descriptor});
        if (kept_mode >= 0) call(attr(os, "chmod"), {temporary, integer(kept_mode)});
        call(attr(os, "replace"), {temporary, real});
      },
      [&] {
        then_always(
            [&] {
              if (!open) return;
              open = false;
              call(attr(os, "close"), {descriptor});
            },
            [&] { call(attr(os, "remove"), {temporary}); });
      });
}

}  // namespace dv::figures
