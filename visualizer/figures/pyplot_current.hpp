// pyplot inside a drawing block: while the block is open, its figure is
// pyplot's current figure (plt.gcf(), plt.plot, plt.colorbar and
// plt.tight_layout reach it); when it ends, pyplot's own current figure is
// current again and pyplot no longer manages the block's figure.
//
// Only a script that imported pyplot gets this: a block never imports it.
// pyplot has one current figure per process, so blocks open on several
// threads at once share it.
#pragma once

#include "../core/reference.hpp"

namespace dv::figures {

// Makes `figure` pyplot's current figure, under a figure manager of its
// own; returns what give_back_to_pyplot needs, or None when pyplot is not
// imported.
core::Ref lend_to_pyplot(core::Borrowed figure);

// Takes the figure `lent` names out of pyplot's figures again (unless the
// script closed it already) and makes pyplot's previous current figure
// current, when the block's figure still was and that one is still open.
void give_back_to_pyplot(core::Borrowed lent);

}  // namespace dv::figures
