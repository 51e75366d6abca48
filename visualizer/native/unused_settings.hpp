// UserWarnings for what a panel was given and does not use: a theme other
// than "light" or "dark", colours that are not one per line, an xlim, and
// samples beyond the panel's lines. Each names the value and what is done
// instead; a value that is used says nothing.
#pragma once

#include "../core/reference.hpp"

namespace dv::native {

using core::Borrowed;

// `theme` is neither "dark" nor "light": the light background is used.
void warn_unused_theme(Borrowed theme);
// `count` colours were given for `lines` lines and all are dropped (the
// empty default, which asks for the table, says nothing).
void warn_dropped_colors(Borrowed count, Borrowed lines);
// Any xlim but None: it is stored and never read.
void warn_unused_xlim(Borrowed xlim);
// A row of add_data or add_block with more samples than the panel has `lines`.
void warn_dropped_samples(Borrowed data, Py_ssize_t lines, const char* method);

}  // namespace dv::native
