#include "refresh.hpp"

#include "../core/access.hpp"
#include "../core/context.hpp"
#include "../core/making.hpp"
#include "../core/operators.hpp"
#include "window_state.hpp"

namespace dv::figures {
namespace {

using namespace dv::core;

const InternedName kSorted("sorted");

bool same_object(Borrowed left, Borrowed right) { return left.get() == right.get(); }
bool is_stale(Borrowed artist) { return is_true(attr(artist, "stale")); }
bool asks(Borrowed obj, const char* getter) { return is_true(call_method(obj, getter, {})); }
bool gives_none(Borrowed obj, const char* getter) { return same_object(call_method(obj, getter, {}), none_object()); }
Ref matplotlib_class(const char* module, const char* name) { return attr(import_module(module), name); }

// The class's draw is `base`'s own, not a subclass's.
bool draws_as(Borrowed obj, Borrowed base) {
  return is_instance(obj, base) && same_object(attr(type_of(obj), "draw"), attr(base, "draw"));
}

// sorted(artists, key=operator.attrgetter("zorder")): stable, the order
// matplotlib draws them in.
Ref by_zorder(Borrowed artists) {
  Ref key = call(attr(import_module("operator"), "attrgetter"), {text("zorder")});
  return call(builtin(kSorted), {artists}, {"key"_a = key});
}

// What Figure.draw draws after its patch, in order.
Ref figure_draw_list(Borrowed figure) {
  Ref patch = attr(figure, "patch");
  Ref drawn = empty_list();
  for_each(call_method(figure, "get_children", {}), [&](Borrowed child) {
    if (!same_object(child, patch) && !asks(child, "get_animated")) list_append(drawn, child);
  });
  return by_zorder(drawn);
}

// The draw_event listeners of `canvas`: cid -> listener.
Ref draw_listeners(Borrowed canvas) {
  Ref listeners = call_method(attr(attr(canvas, "callbacks"), "callbacks"), "get", {text("draw_event")});
  return same_object(listeners, none_object()) ? empty_dict() : listeners;
}

bool has_key(Borrowed dict, Borrowed key) { return is_true(call_method(dict, "__contains__", {key})); }

// Whether `figure` draws with matplotlib's own Figure.draw and nothing that
// may move or redo what it drew before: no layout engine, no subfigures, no
// draw_event listener but the draw's own (a partial draw calls none).
bool figure_can_resume(Borrowed figure, Borrowed canvas, Borrowed own_cid) {
  if (!draws_as(figure, matplotlib_class("matplotlib.figure", "Figure"))) return false;
  if (!same_object(attr(figure, "canvas"), canvas) || !asks(figure, "get_visible")) return false;
  if (Ref subfigures = attr_if_present(figure, "subfigs")) {
    if (length(subfigures) != 0) return false;
  }
  if (attr_if_present(figure, "get_layout_engine")) {
    if (!gives_none(figure, "get_layout_engine")) return false;
  } else if (asks(figure, "get_tight_layout") || asks(figure, "get_constrained_layout")) {
    return false;
  }
  Ref listeners = draw_listeners(canvas);
  const Py_ssize_t count = length(listeners);
  return count == 0 || (count == 1 && own_cid.get() != nullptr && has_key(listeners, own_cid));
}

// Every Figure.draw, the script's own too (canvas.draw(), savefig in any
// format), ends with a draw_event: the draw's own listener appends it to a
// list, which this draw empties. An event there means the figure was drawn
// since, which marks the artists it drew as drawn (not stale).
struct Listener {
  Ref cid;     // its connection to the canvas
  Ref events;  // the list it appends to
};

Listener own_listener(Borrowed canvas, Borrowed record) {
  if (record.get() != nullptr && !same_object(record, none_object())) {
    Ref cid = item(record, text("listener"));
    if (same_object(item(record, text("canvas")), canvas) && has_key(draw_listeners(canvas), cid)) {
      return Listener{cid, item(record, text("events"))};
    }
  }
  Ref events = empty_list();
  // A partial of events.append: matplotlib keys its listeners by hash, and a
  // list's own method hashes as the list, which has none.
  Ref append = call(attr(import_module("functools"), "partial"), {attr(events, "append")});
  Ref cid = call_method(canvas, "mpl_connect", {text("draw_event"), append});
  return Listener{cid, events};
}

// What Axes.draw draws after its patch, in order, for 2D axes drawn by
// matplotlib's own Axes.draw with every part shown and nothing animated; an
// empty Ref for any other axes, which is redrawn whole.
Ref axes_draw_list(Borrowed axes) {
  if (!draws_as(axes, matplotlib_class("matplotlib.axes", "Axes"))) return Ref();
  if (!asks(axes, "get_visible") || !is_true(attr(axes, "axison")) || !asks(axes, "get_frame_on")) return Ref();
  if (!gives_none(axes, "get_axes_locator") || !gives_none(axes, "get_rasterization_zorder")) return Ref();
  Ref patch = attr(axes, "patch");
  Ref drawn = empty_list();
  bool animated = false;
  for_each(call_method(axes, "get_children", {}), [&](Borrowed child) {
    if (same_object(child, patch)) return;
    animated = animated || asks(child, "get_animated");
    list_append(drawn, child);
  });
  if (animated) return Ref();
  return by_zorder(drawn);
}

// What an axes' draw lays out before its children: its position (after its
// aspect), view limits (after a pending autoscale) and scales.
Ref axes_signature(Borrowed axes) {
  Ref position = attr(call_method(axes, "get_position", {}), "bounds");
  Ref limits = attr(attr(axes, "viewLim"), "bounds");
  return tuple({position, limits, call_method(axes, "get_xscale", {}), call_method(axes, "get_yscale", {})});
}

Ref figure_signature(Borrowed figure) {
  Ref inches = as_tuple(call_method(call_method(figure, "get_size_inches", {}), "tolist", {}));
  return tuple({inches, attr(figure, "dpi")});
}

// Axes lay out their titles from their axes and spines: a stale one may
// move what was drawn before it.
bool lays_out_changed(Borrowed axes_list) {
  Ref axis = matplotlib_class("matplotlib.axis", "Axis");
  Ref spine = matplotlib_class("matplotlib.spines", "Spine");
  bool changed = false;
  for_each(axes_list, [&](Borrowed child) {
    changed = changed || ((is_instance(child, axis) || is_instance(child, spine)) && is_stale(child));
  });
  return changed;
}

bool is_axes_image(Borrowed artist) { return is_instance(artist, matplotlib_class("matplotlib.image", "AxesImage")); }

// Where a draw can resume: before figure-level artist `figure_index`
// (`axes_index` -1), or before child `axes_index` of that axes.
struct Point {
  Py_ssize_t figure_index = -1;
  Py_ssize_t axes_index = -1;
};

// The first stale child of `axes_list` from `start` on that the raster can
// be kept before: Axes.draw skips animated artists but images, so no image
// may follow it. -1 when there is none.
Py_ssize_t first_stale_child(Borrowed axes_list, Py_ssize_t start) {
  const Py_ssize_t count = length(axes_list);
  Py_ssize_t found = -1;
  for (Py_ssize_t index = start; index < count; ++index) {
    Ref child = item(axes_list, index);
    if (is_axes_image(child)) found = -1;
    if (found < 0 && is_stale(child) && !is_axes_image(child)) found = index;
  }
  return found;
}

// The first stale artist of the figure's draw, inside its axes where it can.
Point first_stale(Borrowed figure_list) {
  const Py_ssize_t count = length(figure_list);
  for (Py_ssize_t index = 0; index < count; ++index) {
    Ref artist = item(figure_list, index);
    if (!is_stale(artist)) continue;
    Point point{index, -1};
    if (Ref axes_list = axes_draw_list(artist)) point.axes_index = first_stale_child(axes_list, 0);
    return point;
  }
  return Point{};
}

// Every artist of `now` is the one of `before` at its place and unchanged.
bool unchanged(Borrowed now, Borrowed before) {
  if (length(now) != length(before)) return false;
  bool same = true;
  const Py_ssize_t count = length(now);
  for (Py_ssize_t index = 0; same && index < count; ++index) {
    Ref artist = item(now, index);
    same = same_object(artist, item(before, index)) && !is_stale(artist);
  }
  return same;
}

void draw_each(Borrowed artists, Borrowed renderer) {
  for_each(artists, [&](Borrowed artist) { call_method(artist, "draw", {renderer}); });
}

Ref whole_raster(Borrowed canvas) {
  Ref size = call_method(canvas, "get_width_height", {});
  Ref bbox_class = matplotlib_class("matplotlib.transforms", "Bbox");
  return call_method(bbox_class, "from_bounds", {integer(0), integer(0), item(size, 0), item(size, 1)});
}

// The record of the raster kept at `point`, with what must stay as it is
// for a draw to resume there.
Ref record_of(const Canvas& kept, const Listener& listener, Borrowed renderer, Borrowed figure_list, Borrowed axes_list,
              Point point) {
  Borrowed figure = kept.figure;
  Ref region = call_method(renderer, "copy_from_bbox", {whole_raster(kept.canvas)});
  Ref axes = point.axes_index >= 0 ? item(figure_list, point.figure_index) : none();
  Ref axes_prefix = point.axes_index >= 0 ? slice(axes_list, 0, point.axes_index) : none();
  Ref signature = point.axes_index >= 0 ? axes_signature(axes) : none();
  return dict_of({"renderer"_a = renderer, "region"_a = region, "figure"_a = figure_signature(figure),
                  "figure_prefix"_a = slice(figure_list, 0, point.figure_index), "axes"_a = axes,
                  "axes_signature"_a = signature, "axes_prefix"_a = axes_prefix,
                  "figure_index"_a = integer(static_cast<long>(point.figure_index)),
                  "axes_index"_a = integer(static_cast<long>(point.axes_index)), "canvas"_a = kept.canvas,
                  "listener"_a = listener.cid, "events"_a = listener.events});
}

// As a full draw leaves them.
void settle(Borrowed figure, Borrowed axes) {
  if (axes.get() != nullptr) set_attr(axes, "stale", boolean(false));
  set_attr(figure, "stale", boolean(false));
}

// canvas.draw(), keeping the raster as it stands before `point`: what comes
// after it is left out of matplotlib's draw (animated, which both
// Figure.draw and Axes.draw skip), then drawn in the same order.
Ref draw_in_full(const Canvas& kept, const Listener& listener, Borrowed figure_list, Point point) {
  if (point.figure_index < 0) {
    call_method(kept.canvas, "draw", {});
    return none();
  }
  Ref axes = point.axes_index >= 0 ? item(figure_list, point.figure_index) : Ref();
  Ref axes_list = axes ? axes_draw_list(axes) : Ref();
  Ref after = empty_list();
  if (axes) {
    for_each(slice(axes_list, point.axes_index, length(axes_list)), [&](Borrowed a) { list_append(after, a); });
  }
  const Py_ssize_t first_after = axes ? point.figure_index + 1 : point.figure_index;
  for_each(slice(figure_list, first_after, length(figure_list)), [&](Borrowed a) { list_append(after, a); });

  for_each(after, [&](Borrowed artist) { call_method(artist, "set_animated", {boolean(true)}); });
  then_always(
      [&] {
        call_method(kept.canvas, "draw", {});
        call_method(listener.events, "clear", {});
      },
      [&] { for_each(after, [&](Borrowed artist) { call_method(artist, "set_animated", {boolean(false)}); }); });
  Ref renderer = call_method(kept.canvas, "get_renderer", {});
  Ref record = record_of(kept, listener, renderer, figure_list, axes_list, point);
  draw_each(after, renderer);
  settle(kept.figure, axes);
  return record;
}

// The draw resumed from `record` when nothing before its point changed:
// the kept raster put back, then what follows the point drawn again. An
// empty Ref when it cannot give the pixels of a full draw.
Ref draw_resumed(const Canvas& kept, const Listener& listener, Borrowed record, Borrowed figure_list) {
  Borrowed figure = kept.figure;
  if (!same_object(listener.events, item(record, text("events"))) || length(listener.events) != 0) return Ref();
  Ref renderer = call_method(kept.canvas, "get_renderer", {});
  if (!same_object(renderer, item(record, text("renderer")))) return Ref();
  if (!equal(figure_signature(figure), item(record, text("figure")))) return Ref();
  if (is_stale(attr(figure, "patch"))) return Ref();
  const Py_ssize_t figure_index = index_value(item(record, text("figure_index")));
  const Py_ssize_t axes_index = index_value(item(record, text("axes_index")));
  if (length(figure_list) <= figure_index) return Ref();
  if (!unchanged(slice(figure_list, 0, figure_index), item(record, text("figure_prefix")))) return Ref();

  // What changed first lies in a later figure-level artist, or inside the
  // axes the raster was kept before: a full draw keeps it there instead.
  const Point changed = first_stale(figure_list);
  if (changed.figure_index > figure_index) return Ref();
  if (changed.figure_index == figure_index && axes_index < 0 && changed.axes_index >= 0) return Ref();

  Ref axes, axes_list;
  Py_ssize_t resume_at = axes_index;
  if (axes_index >= 0) {
    axes = item(figure_list, figure_index);
    if (!same_object(axes, item(record, text("axes")))) return Ref();
    axes_list = axes_draw_list(axes);
    if (!axes_list || length(axes_list) < axes_index || is_stale(attr(axes, "patch"))) return Ref();
    if (!equal(axes_signature(axes), item(record, text("axes_signature")))) return Ref();
    if (!unchanged(slice(axes_list, 0, axes_index), item(record, text("axes_prefix")))) return Ref();
    if (lays_out_changed(axes_list)) return Ref();
    resume_at = first_stale_child(axes_list, axes_index);
  }

  call_method(renderer, "restore_region", {item(record, text("region"))});
  Ref next = record.ref();
  if (axes) {
    const Py_ssize_t count = length(axes_list);
    if (resume_at > axes_index) {
      // What changed lies further on: keep the raster there from now on.
      draw_each(slice(axes_list, axes_index, resume_at), renderer);
      next = record_of(kept, listener, renderer, figure_list, axes_list, Point{figure_index, resume_at});
      draw_each(slice(axes_list, resume_at, count), renderer);
    } else {
      draw_each(slice(axes_list, axes_index, count), renderer);
    }
    draw_each(slice(figure_list, figure_index + 1, length(figure_list)), renderer);
  } else {
    draw_each(slice(figure_list, figure_index, length(figure_list)), renderer);
  }
  settle(figure, axes);
  return next;
}

}  // namespace

void draw_kept_figure(Borrowed window, const Canvas& kept) {
  Ref record = attr_if_present(window, window_state::drawing_background.text());
  // A draw that fails leaves a raster to start over from.
  set_attr(window, window_state::drawing_background, none());
  const bool recorded = record && !same_object(record, none_object());
  Ref own_cid = recorded ? item(record, text("listener")) : Ref();
  if (!figure_can_resume(kept.figure, kept.canvas, own_cid)) {
    call_method(kept.canvas, "draw", {});
    return;
  }
  const Listener listener = own_listener(kept.canvas, record);
  Ref figure_list = figure_draw_list(kept.figure);
  Ref next;
  if (recorded) next = draw_resumed(kept, listener, record, figure_list);
  if (!next) next = draw_in_full(kept, listener, figure_list, first_stale(figure_list));
  set_attr(window, window_state::drawing_background, next);
}

}  // namespace dv::figures
