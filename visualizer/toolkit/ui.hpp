// Every call into the host's UI toolkit, `omni.ui`, bound as the module name
// `ui` and looked up at each call. Containers (window frames, stacks, frames)
// are returned to be opened with core::with_context; widgets created while
// one is open become its children.
#pragma once

#include "../core/reference.hpp"

namespace dv::toolkit {

using core::Borrowed;
using core::Ref;

// ui.Window(title, width=width, height=height, visible=True)
Ref window(Borrowed title, Borrowed width, Borrowed height);
// window.frame: its content; building inside it again replaces the content.
Ref content_frame(Borrowed window);
bool is_visible(Borrowed window);
void make_visible(Borrowed window);
// window.destroy(): the window is gone from the screen and from the toolkit.
void destroy_window(Borrowed window);

Ref vertical_stack();                       // ui.VStack()
Ref vertical_stack_of_height(long height);  // ui.VStack(height=height)
Ref overlay_stack();                        // ui.ZStack()
Ref horizontal_stack();                     // ui.HStack()
// ui.Frame(width=width, height=height, opaque_for_mouse_events=True, style=style)
Ref frame(Borrowed width, Borrowed height, Borrowed style);
void spacer(long height);  // ui.Spacer(height=height)
// ui.Label(text, width=0, alignment=ui.Alignment.<alignment>)
Ref label(Borrowed text, const char* alignment);
void rectangle(Borrowed style);  // ui.Rectangle(style=style)
// ui.Rectangle(width=width, height=height, style=style)
void sized_rectangle(long width, long height, Borrowed style);
// ui.Plot(ui.Type.LINE, lower, upper, *samples, width=width, height=height, style=style)
Ref line_plot(Borrowed lower, Borrowed upper, Borrowed samples, Borrowed width, Borrowed height, Borrowed style);
Ref percent(long value);  // ui.Percent(value)

Ref byte_image_provider();  // ui.ByteImageProvider()
// provider.set_bytes_data(data, size)
void set_bytes_data(Borrowed provider, Borrowed data, Borrowed size);
void image_with_provider(Borrowed provider);  // ui.ImageWithProvider(provider)

void set_text(Borrowed label, Borrowed text);                   // label.text = text
void set_scale(Borrowed plot, Borrowed lower, Borrowed upper);  // plot.scale_min / scale_max
void set_samples(Borrowed plot, Borrowed samples);              // plot.set_data(*samples)

}  // namespace dv::toolkit
