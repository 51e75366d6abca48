// The module serves one interpreter per process.
//
// Its interned attribute names, the signatures' default values and the deque
// type the value-range scan trusts are made once per process, by the first
// start-up, as objects of the interpreter that ran it. Another interpreter
// must not use them, so its import is refused with an ImportError before its
// start-up begins. Imports again in the same interpreter (after
// `del sys.modules[...]`) are not affected.
#pragma once

namespace dv::core {

// Start-up, before anything else: the first call claims the calling
// interpreter for the process; a call from any other interpreter raises
// ImportError and throws.
void claim_interpreter();

}  // namespace dv::core
