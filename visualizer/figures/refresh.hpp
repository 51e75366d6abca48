// The draw of a kept figure at a block's exit, at the cost of what changed.
//
// Matplotlib draws a figure in a fixed order: its patch, then its children
// by zorder, each axes its patch and then its own children by zorder. The
// draw keeps the raster as it stood just before the first artist that had
// changed (was stale), with the window. When the block ends again and
// nothing before that point has changed, the kept raster is put back and
// only what follows it is drawn again: the rest of that axes, then every
// figure-level artist after it. Everything else is a full draw: a layout
// engine (which may move every axes), a new raster (size, dpi), a changed
// axes position, view limits, scale or axis, children added or removed
// before the point, a stale artist before it, draw_event listeners, or
// figures and axes whose draw is not matplotlib's own.
#pragma once

#include "../core/reference.hpp"
#include "render.hpp"

namespace dv::figures {

// Draws `kept`, the window's kept figure and its canvas, leaving in its
// raster the pixels canvas.draw() leaves, and keeps with `window` what the
// next draw needs to start where the figure changed.
void draw_kept_figure(core::Borrowed window, const Canvas& kept);

}  // namespace dv::figures
