// A drawing block of a rendered figure: `with figure.drawing(keep) as f:`.
//
// The block hands the script the window's own matplotlib figure, kept with
// the window: made as a chart call makes its figure (the window's size and
// resolution, the Agg canvas), fresh at each block or, with `keep`, the one
// the last block left. When the block ends without an error, the figure is
// drawn and shown as a chart call shows its picture; an error leaves the
// window's picture as it was. One block is open per window at a time: one
// entered on another thread waits, one entered inside another on the same
// thread is refused. The block object that entered ends it, on any thread.
#pragma once

#include "../core/arguments.hpp"
#include "../core/classes.hpp"
#include "../core/making.hpp"
#include "../core/reference.hpp"

namespace dv::figures {

// The class of the blocks: not a name of the module, scripts get its
// instances from `drawing()`.
core::MethodTable& drawing_methods();
inline core::ClassDefinition drawing_class("Drawing", drawing_methods);

inline core::Ref default_keep() { return core::boolean(false); }

// (keep=False): the drawing() of both rendered figures.
constexpr core::SignatureShape drawing_parameters(const char* qualname) {
  return {qualname, {{"keep", default_keep, "bool"}}};
}

// figure.drawing(keep): a block for `figure`, whose class `kind` ("Figure"
// or "Figure3D") tells how its picture is shown.
core::Ref new_drawing(core::Borrowed figure, core::Borrowed keep, const char* kind);

// The drawing() body of the rendered figure class made from `Class`.
template <core::ClassDefinition& Class>
core::Ref drawing_method(core::Borrowed self, const core::BoundArguments& arguments) {
  return new_drawing(self, arguments["keep"], Class.name());
}

}  // namespace dv::figures

// The docstring of drawing(), which both rendered figures share, as macros
// that join each class's literals at compile time: the summary, then the
// class's sentence on the figure's axes, then the rest.
#define DRAWING_SUMMARY_DOC                                                              \
  "Draw in the window with matplotlib: a block that hands over the window's figure.\n\n" \
  "    with fig.drawing() as f:      # f: a matplotlib.figure.Figure\n"                  \
  "        left, right = f.subplots(1, 2)\n"                                             \
  "        ...\n\n"                                                                      \
  "``f`` has the window's size and resolution (``figsize``, ``ppu``) and\n"              \
  "the Agg canvas a chart call draws on.\n"

#define DRAWING_REST_DOC                                                    \
  "When the block ends, the figure is drawn and shown in the window as a\n" \
  "chart call shows its picture. An exception inside the block goes on\n"   \
  "unchanged and the window keeps the picture it had.\n\n"                  \
  "The figure is kept with the window. ``drawing()`` hands over a fresh\n"  \
  "one, made as a chart call makes its own; ``drawing(keep=True)`` the\n"   \
  "same figure object the last block had, with its axes and artists, so\n"  \
  "that a refresh only updates them (``line.set_ydata(...)``). A chart\n"   \
  "call draws on a figure of its own and leaves the kept one as it is.\n"   \
  "A refresh draws again only from the first artist that changed, with\n"   \
  "the pixels of a full draw.\n\n"                                          \
  "While the block is open, ``f`` is pyplot's current figure, for a\n"      \
  "script that imported pyplot; pyplot's own is current again after.\n\n"   \
  "One block is open per window at a time: entering a second block on\n"    \
  "the window raises RuntimeError on the thread whose block is open, and\n" \
  "on any other thread waits for that block to end.\n\n"                    \
  "Parameters\n"                                                            \
  "----------\n"                                                            \
  "keep : bool, optional\n"                                                 \
  "    Hand over the figure the last block left instead of a fresh one;\n"  \
  "    default {default keep}. Before any block the figure is fresh.\n\n"   \
  "Returns\n"                                                               \
  "-------\n"                                                               \
  "context manager\n"                                                       \
  "    Its ``__enter__`` returns the matplotlib figure.\n"

// The docstring of save(), the same for both.
#define SAVE_DOC                                                              \
  "Write the window's picture to a file, in the format its suffix names.\n\n" \
  "The file holds the very pixels the toolkit was last given, whether a\n"    \
  "chart, a drawing block or ``imshow`` gave them, written as\n"              \
  "``matplotlib.image.imsave`` writes them for that suffix: PNG (also\n"      \
  "for a name without one), JPEG, TIFF, WebP and the other formats Pillow\n"  \
  "writes, PDF, SVG, EPS and PS. The file is written beside the target and\n" \
  "replaces it only once complete: a save that fails or is interrupted\n"     \
  "leaves the old file as it was.\n\n"                                        \
  "A window that has shown nothing yet raises RuntimeError; a picture of\n"   \
  "no pixels, or a suffix of no format it writes, ValueError; no file is\n"   \
  "written then.\n\n"                                                         \
  "Parameters\n"                                                              \
  "----------\n"                                                              \
  "path : str or os.PathLike\n"                                               \
  "    The file to write; an existing file is replaced. Anything else\n"      \
  "    raises TypeError.\n"
