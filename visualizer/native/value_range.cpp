// The value range of a panel's samples, with the module's one declared fast
// path outside the core: `QuietScan` reads exact lists, the interpreter's
// own deques and exact int and float samples in place through the raw C API
// (PyList_GetItem, PyFloat_AsDouble, ...), as CPython's _bisectmodule.c reads
// exact lists directly and leaves every other sequence to the generic
// protocol. Everything else here, and every buffer the scan does not accept,
// goes through the core's checked calls.
//
// It also imports `_collections` itself, on purpose: the deque the scan
// trusts is the C type that module defines, not whatever the module name
// `collections` (which start-up binds and a script may rebind) offers.
#include "value_range.hpp"

#include <vector>

#include "../core/access.hpp"
#include "../core/making.hpp"
#include "../core/operators.hpp"

namespace dv::native {
namespace {

using namespace dv::core;

Kept deque_type;

constexpr long long kExactIntegerLimit = 1LL << 53;

// The value of `sample` as a double when a double comparison orders it
// exactly as Python does: exact floats, and exact ints of at most 53 bits,
// which convert without rounding. Bools, numpy scalars and the like are left
// to Python's own comparison.
bool exact_value(PyObject* sample, double& value) {
  if (PyFloat_CheckExact(sample)) {
    value = PyFloat_AsDouble(sample);
    return true;
  }
  if (PyLong_CheckExact(sample)) {
    int overflow = 0;
    const long long whole = PyLong_AsLongLongAndOverflow(sample, &overflow);
    if (overflow != 0 || whole > kExactIntegerLimit || whole < -kExactIntegerLimit) return false;
    value = static_cast<double>(whole);
    return true;
  }
  return false;
}

// One running min() (op Py_LT) or max() (op Py_GT): a later sample replaces
// the best only when it compares strictly better, so the first met wins ties.
class Running {
 public:
  explicit Running(int op) : op_(op) {}

  void offer(Borrowed sample) {
    double value = 0.0;
    const bool known = exact_value(sample.get(), value);
    if (best_ && !beats(sample, known, value)) return;
    take(sample, known, value);
  }

  // A sample whose exact value is already known: no Python code runs.
  void offer_exact(Borrowed sample, double value) {
    if (best_ && !beats(sample, true, value)) return;
    take(sample, true, value);
  }

  // The best sample; for no samples at all, the host's own error of min()
  // or max() of an empty sequence.
  Ref result() const {
    if (best_) return best_;
    static const InternedName min("min"), max("max");
    call(builtin(op_ == Py_LT ? min : max), {tuple({})});
    raise(PyExc_ValueError, op_ == Py_LT ? "min() arg is an empty sequence" : "max() arg is an empty sequence");
  }

 private:
  bool beats(Borrowed sample, bool known, double value) const {
    if (known && known_) return op_ == Py_LT ? value < value_ : value > value_;
    return check_status(PyObject_RichCompareBool(sample.get(), best_.get(), op_)) == 1;
  }

  void take(Borrowed sample, bool known, double value) {
    best_ = sample.ref();
    value_ = value;
    known_ = known;
  }

  int op_;
  Ref best_;
  double value_ = 0.0;
  bool known_ = false;
};

// min(iterable) or max(iterable), as the builtin walks it.
Ref extreme_of(Borrowed iterable, int op) {
  Running running(op);
  for_each(iterable, [&](Borrowed sample) { running.offer(sample); });
  return running.result();
}

// min([min(b) for b in buffers]) or the same with max.
Ref extreme_of_extremes(Borrowed buffers, int op) {
  std::vector<Ref> per_line;
  for_each(buffers, [&](Borrowed buffer) { per_line.push_back(extreme_of(buffer, op)); });
  Running running(op);
  for (const Ref& extreme : per_line) running.offer(extreme);
  return running.result();
}

// Both extremes of every buffer in one pass each, reading the samples where
// they are. Taken only where that is indistinguishable from the two passes
// of min and max: an exact list of buffers that are exact lists or the
// interpreter's own deques, of samples with an exact value. This is the one
// place that reads lists and samples through the raw C API: while a sample
// is read no Python code runs and no Python object is allocated, so no
// garbage collection (whose finalizers may change any buffer) can start
// while a borrowed reference is held, and every buffer is owned while it is
// read. Anything else gives up, and the exact walk over the buffers
// themselves starts from the beginning.
class QuietScan {
 public:
  bool run(Borrowed buffers) {
    if (!PyList_CheckExact(buffers.get())) return false;
    const std::vector<Ref> owned = list_items(buffers.get());
    if (owned.empty()) return false;
    for (const Ref& buffer : owned) {
      if (!scan_buffer(buffer.get())) return false;
    }
    return true;
  }

  ValueRange range() { return {lowest_.result(), highest_.result()}; }

 private:
  // The list's entries, each owned; taking them allocates no Python object.
  static std::vector<Ref> list_items(PyObject* list) {
    std::vector<Ref> items;
    items.reserve(static_cast<size_t>(PyList_Size(list)));
    for (Py_ssize_t index = 0; index < PyList_Size(list); ++index)
      items.push_back(Ref::borrow(PyList_GetItem(list, index)));
    return items;
  }

  // The extremes of one buffer so far. Both start at the first sample. Only
  // a sample below the lowest can replace it and only one above the highest
  // the highest, and no sample is both: the two are equal or ordered, or
  // both NaN, which no sample compares with.
  class Extremes {
   public:
    bool offer(PyObject* sample) {
      double value = 0.0;
      if (!exact_value(sample, value)) return false;
      if (low_ == nullptr) {
        low_ = high_ = sample;
        low_value_ = high_value_ = value;
      } else if (value < low_value_) {
        low_ = sample;
        low_value_ = value;
      } else if (value > high_value_) {
        high_ = sample;
        high_value_ = value;
      }
      return true;
    }
    bool empty() const { return low_ == nullptr; }
    void hand_to(Running& lowest, Running& highest) const {
      lowest.offer_exact(low_, low_value_);
      highest.offer_exact(high_, high_value_);
    }

   private:
    // Borrowed from the buffer, which holds them: nothing runs that could
    // change the buffer before they are handed on.
    PyObject* low_ = nullptr;
    PyObject* high_ = nullptr;
    double low_value_ = 0.0;
    double high_value_ = 0.0;
  };

  bool scan_buffer(PyObject* buffer) {
    Extremes extremes;
    if (PyList_CheckExact(buffer)) {
      for (Py_ssize_t index = 0; index < PyList_Size(buffer); ++index) {
        if (!extremes.offer(PyList_GetItem(buffer, index))) return false;
      }
    } else if (is_real_deque(buffer)) {
      // Making the iterator may collect garbage; once it exists, the walk
      // allocates nothing, and the deque holds every sample it returns.
      Ref iterator = Ref::steal(PyObject_GetIter(buffer));
      while (PyObject* next = PyIter_Next(iterator.get())) {
        const Ref sample = Ref::adopt(next);
        if (!extremes.offer(sample.get())) return false;
      }
      if (PyErr_Occurred()) throw PythonError();
    } else {
      return false;
    }
    if (extremes.empty()) return false;
    extremes.hand_to(lowest_, highest_);
    return true;
  }

  static bool is_real_deque(PyObject* buffer) {
    return deque_type.get() != nullptr && Py_TYPE(buffer) == reinterpret_cast<PyTypeObject*>(deque_type.get());
  }

  Running lowest_{Py_LT};
  Running highest_{Py_GT};
};

// Types defined in C: static types, or heap types made immutable (the
// interpreter's own deque is one from 3.12 on). A class statement makes a
// mutable heap type. The flag's value is fixed by the stable ABI; the 3.7
// headers do not name it.
constexpr unsigned long kImmutableTypeFlag = 1UL << 8;

bool defined_in_c(PyObject* candidate) {
  if (!PyType_Check(candidate)) return false;
  const unsigned long flags = PyType_GetFlags(reinterpret_cast<PyTypeObject*>(candidate));
  return (flags & Py_TPFLAGS_HEAPTYPE) == 0 || (flags & kImmutableTypeFlag) != 0;
}

}  // namespace

void prepare_value_range() {
  // From the C module that defines it, not `collections`, where a script or
  // library may have put a class of its own.
  Ref defining_module = import_module("_collections");
  Ref deque = attr(defining_module, "deque");
  if (defined_in_c(deque.get())) deque_type.reset(deque);
}

ValueRange value_range(Borrowed buffers) {
  QuietScan quick;
  if (quick.run(buffers)) return quick.range();
  Ref lower = extreme_of_extremes(buffers, Py_LT);
  Ref upper = extreme_of_extremes(buffers, Py_GT);
  return {lower, upper};
}

}  // namespace dv::native
