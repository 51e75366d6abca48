#include "value_range.hpp"

#include <vector>

#include "../core/names.hpp"
#include "../core/objects.hpp"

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
    static const Name min("min"), max("max");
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

// Both extremes of every buffer in one pass each, over a tuple of its
// samples. Taken only where that is indistinguishable from the two passes of
// min and max: buffers that are exact lists or deques (reading them runs no
// Python code) of samples with an exact value (comparing them runs none
// either). Anything else gives up before any Python code ran, and the exact
// walk over the buffers themselves starts from the beginning.
class QuietScan {
 public:
  bool run(Borrowed buffers) {
    if (!PyList_CheckExact(buffers.get())) return false;
    const Py_ssize_t count = PyList_Size(buffers.get());
    if (count == 0) return false;
    read_.reserve(static_cast<size_t>(count));
    for (Py_ssize_t line = 0; line < count; ++line) {
      if (!scan_buffer(PyList_GetItem(buffers.get(), line))) return false;
    }
    return true;
  }

  ValueRange range() { return {lowest_.result(), highest_.result(), std::move(read_)}; }

 private:
  static bool reads_quietly(PyObject* buffer) {
    return PyList_CheckExact(buffer) ||
           (deque_type.get() != nullptr && Py_TYPE(buffer) == reinterpret_cast<PyTypeObject*>(deque_type.get()));
  }

  bool scan_buffer(PyObject* buffer) {
    if (!reads_quietly(buffer)) return false;
    Ref samples = as_tuple(buffer);
    const Py_ssize_t size = PyTuple_Size(samples.get());
    if (size == 0) return false;
    // Both extremes start at the first sample. Only a sample below the
    // lowest so far can replace it and only one above the highest the
    // highest, and no sample is both: the two are equal or ordered, or both
    // NaN, which no sample compares with.
    PyObject* low = PyTuple_GetItem(samples.get(), 0);
    PyObject* high = low;
    double low_value = 0.0;
    if (!exact_value(low, low_value)) return false;
    double high_value = low_value;
    for (Py_ssize_t index = 1; index < size; ++index) {
      PyObject* sample = PyTuple_GetItem(samples.get(), index);
      double value = 0.0;
      if (!exact_value(sample, value)) return false;
      if (value < low_value) {
        low = sample;
        low_value = value;
      } else if (value > high_value) {
        high = sample;
        high_value = value;
      }
    }
    // The tuple holds every sample alive while its extremes are taken.
    lowest_.offer_exact(low, low_value);
    highest_.offer_exact(high, high_value);
    read_.push_back({Ref::borrow(buffer), std::move(samples)});
    return true;
  }

  Running lowest_{Py_LT};
  Running highest_{Py_GT};
  std::vector<BufferSamples> read_;
};

}  // namespace

void prepare_value_range() {
  Ref collections = Ref::steal(PyImport_ImportModule("collections"));
  deque_type.reset(attr(collections, "deque"));
}

ValueRange value_range(Borrowed buffers) {
  QuietScan quick;
  if (quick.run(buffers)) return quick.range();
  Ref lower = extreme_of_extremes(buffers, Py_LT);
  Ref upper = extreme_of_extremes(buffers, Py_GT);
  return {lower, upper, {}};
}

}  // namespace dv::native
