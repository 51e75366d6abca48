// A picture written to a file: the format its name asks for, and a file
// that is either the old one or the complete new one, never a part.
#pragma once

#include <string>

#include "../core/reference.hpp"

namespace dv::figures {

// The format matplotlib.image.imsave writes for a file of this name ("png",
// "jpeg", "tiff", "pdf", ...): what its suffix names, the vector formats
// PDF, PS, EPS and SVG through matplotlib and the others through Pillow;
// "png" for a name without a suffix. An empty string when the suffix names
// no format written by either.
std::string format_for(core::Borrowed file_name);

// The formats format_for knows, for a message.
const char* written_formats_text();

// `rgba` (a height x width x 4 array of uint8), encoded in memory as
// imsave writes it in `format`, top row first: nothing touches a file until
// the encoder has finished.
core::Ref encoded_picture(core::Borrowed rgba, const std::string& format);

// Writes `contents` (bytes) to the file `target` (a str): into a new file
// beside it, which then replaces it. Whatever stops the write (a full disk,
// a file-size limit, a Ctrl-C) leaves the old file as it was and removes
// the new one. A link is followed: the file it names is replaced. The new
// file gets the old one's permissions, or those a new file gets.
void write_replacing(core::Borrowed target, core::Borrowed contents);

}  // namespace dv::figures
