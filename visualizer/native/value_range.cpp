// The value range of a panel's samples, with the module's one declared fast
// path outside the core: `QuietScan` reads exact lists, the interpreter's
// own deques and exact int and float samples in place through the raw C API
// (PyList_GetItem, PyFloat_AsDouble, ...), as CPython's _bisectmodule.c reads
// exact lists directly and leaves every other sequence to the generic
// protocol. Everything else here, and every buffer the scan does not accept,
// goes through the core's checked calls.
//
// It also imports `_collections` and `numpy` itself, on purpose: the deque
// the scan trusts is the C type that module defines, not whatever the module
// name `collections` (which start-up binds and a script may rebind) offers,
// and numpy's scalar types are numpy's own whatever `np` is bound to.
#include "value_range.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "../core/access.hpp"
#include "../core/bound_names.hpp"
#include "../core/making.hpp"
#include "../core/operators.hpp"

namespace dv::native {
namespace {

using namespace dv::core;

Kept deque_type;

// numpy's scalar types whose values a double holds exactly, taken at start-up
// for each module object: (float16, float32, float64, the integer types...),
// each only where it is a numbers.Real (numpy registers its own).
PerModule numpy_scalar_types;
// numbers.Real, as the sample check asks it of any other sample.
PerModule real_number_class;

constexpr long long kExactIntegerLimit = 1LL << 53;

// What a sample is to the scan. A numpy float16 or float32 compared with a
// Python float or int is compared in its own precision (numpy casts the
// Python number to it), so those two kinds are told apart.
enum class Kind : std::uint8_t { other, python_number, numpy_wide, numpy_float16, numpy_float32 };

bool small_integer(long long whole) { return whole <= kExactIntegerLimit && whole >= -kExactIntegerLimit; }

// The kind of a sample of one of numpy's types, and its value; `other` for
// anything else (a subclass too: it may compare in its own way).
Kind numpy_kind_of(PyObject* sample, const NumpyScalars& numpy, double& value) {
  const int index = numpy.index_of(sample);
  if (index < 0) return Kind::other;
  if (index < NumpyScalars::kFirstInteger) {
    // numpy's float conversion, C code that allocates one float, which the
    // collector does not track; float64 is a float and is read in place.
    value = PyFloat_AsDouble(sample);
    if (value == -1.0 && PyErr_Occurred()) throw PythonError();
    if (index == NumpyScalars::kFloat16) return Kind::numpy_float16;
    return index == NumpyScalars::kFloat32 ? Kind::numpy_float32 : Kind::numpy_wide;
  }
  int overflow = 0;
  const long long whole = PyLong_AsLongLongAndOverflow(sample, &overflow);  // numpy's __index__, C code
  if (whole == -1 && PyErr_Occurred()) throw PythonError();
  if (overflow != 0 || !small_integer(whole)) return Kind::other;
  value = static_cast<double>(whole);
  return Kind::numpy_wide;
}

// The kind and value of `sample` where a double comparison orders it exactly
// as Python does: exact floats, exact ints of at most 53 bits (which convert
// without rounding), and numpy's own float and integer scalars of such
// values. Bools, subclasses and the like are `other`, left to Python's own
// comparison.
Kind kind_of(PyObject* sample, const NumpyScalars& numpy, double& value) {
  if (PyFloat_CheckExact(sample)) {
    value = PyFloat_AsDouble(sample);
    return Kind::python_number;
  }
  if (PyLong_CheckExact(sample)) {
    int overflow = 0;
    const long long whole = PyLong_AsLongLongAndOverflow(sample, &overflow);
    if (overflow != 0 || !small_integer(whole)) return Kind::other;
    value = static_cast<double>(whole);
    return Kind::python_number;
  }
  return numpy_kind_of(sample, numpy, value);
}

bool exact_value(PyObject* sample, double& value) {
  // Outside the scan only Python's own numbers are read as doubles.
  if (PyFloat_CheckExact(sample)) {
    value = PyFloat_AsDouble(sample);
    return true;
  }
  if (!PyLong_CheckExact(sample)) return false;
  int overflow = 0;
  const long long whole = PyLong_AsLongLongAndOverflow(sample, &overflow);
  if (overflow != 0 || !small_integer(whole)) return false;
  value = static_cast<double>(whole);
  return true;
}

// Whether numpy, casting the Python number `value` to float32 or float16 to
// compare it, keeps it exactly (infinities and NaN included: they compare
// the same in any precision).
bool fits_float32(double value) {
  if (!std::isfinite(value)) return true;
  if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) return false;
  return static_cast<double>(static_cast<float>(value)) == value;
}

bool fits_float16(double value) {
  if (!std::isfinite(value) || value == 0.0) return true;
  const double magnitude = std::fabs(value);
  if (magnitude > 65504.0) return false;
  // 11 significant bits from 2^-14 up; below, steps of 2^-24.
  int exponent = 0;
  std::frexp(magnitude, &exponent);
  const double scaled = std::ldexp(magnitude, exponent >= -13 ? 11 - exponent : 24);
  return scaled == std::floor(scaled);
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
// is read no Python code runs and no object the collector tracks is
// allocated (numpy's conversions make one float or int), so no garbage
// collection (whose finalizers may change any buffer) can start while a
// borrowed reference is held, and every buffer is owned while it is read.
// Anything else gives up, and the exact walk over the buffers themselves
// starts from the beginning; so does a mix of numpy's float16 or float32
// with Python numbers that numpy would round to compare them.
class QuietScan {
 public:
  bool run(Borrowed buffers) {
    if (!PyList_CheckExact(buffers.get())) return false;
    const std::vector<Ref> owned = list_items(buffers.get());
    if (owned.empty()) return false;
    for (const Ref& buffer : owned) {
      if (!scan_buffer(buffer.get())) return false;
    }
    if (seen_float16_ && !python_numbers_fit_float16_) return false;
    if (seen_float32_ && !python_numbers_fit_float32_) return false;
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
    explicit Extremes(QuietScan& scan) : scan_(scan) {}

    bool offer(PyObject* sample) {
      double value = 0.0;
      const Kind kind = kind_of(sample, scan_.numpy_, value);
      if (!scan_.note(kind, value)) return false;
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
    QuietScan& scan_;
    // Borrowed from the buffer, which holds them: nothing runs that could
    // change the buffer before they are handed on.
    PyObject* low_ = nullptr;
    PyObject* high_ = nullptr;
    double low_value_ = 0.0;
    double high_value_ = 0.0;
  };

  // Records what a sample's kind means for the whole scan; false for a
  // sample the scan cannot read.
  bool note(Kind kind, double value) {
    switch (kind) {
      case Kind::other:
        return false;
      case Kind::python_number:
        if (python_numbers_fit_float16_ && !fits_float16(value)) python_numbers_fit_float16_ = false;
        if (python_numbers_fit_float32_ && !fits_float32(value)) python_numbers_fit_float32_ = false;
        return true;
      case Kind::numpy_float16:
        seen_float16_ = true;
        return true;
      case Kind::numpy_float32:
        seen_float32_ = true;
        return true;
      case Kind::numpy_wide:
        return true;
    }
    return false;
  }

  bool scan_buffer(PyObject* buffer) {
    Extremes extremes(*this);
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

  const NumpyScalars numpy_;
  bool seen_float16_ = false;
  bool seen_float32_ = false;
  bool python_numbers_fit_float16_ = true;
  bool python_numbers_fit_float32_ = true;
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

// numpy's float16, float32 and float64 (in the places NumpyScalars expects
// them), then the type of every C integer kind ('bBhHiIlLqQ...') once; only
// types defined in C that are numbers.Real. A type refused is None, which
// is the type of no sample.
Ref numpy_types(Borrowed real) {
  Ref types = empty_list();
  Ref numpy = import_if_present("numpy");
  if (!numpy) return as_tuple(types);
  Ref dtype = attr(numpy, "dtype");
  auto scalar_type = [&](Borrowed code) {
    Ref type = attr(call(dtype, {code}), "type");
    return defined_in_c(type.get()) && is_subclass(type, real) ? type : none();
  };
  for (const char* code : {"e", "f", "d"}) list_append(types, scalar_type(text(code)));
  for_each(item(attr(numpy, "typecodes"), text("AllInteger")), [&](Borrowed code) {
    Ref type = scalar_type(code);
    if (!contains(types, type) && length(types) < NumpyScalars::kMostTypes) list_append(types, type);
  });
  return as_tuple(types);
}

}  // namespace

void prepare_value_range() {
  // From the C module that defines it, not `collections`, where a script or
  // library may have put a class of its own.
  Ref defining_module = import_module("_collections");
  Ref deque = attr(defining_module, "deque");
  if (defined_in_c(deque.get())) deque_type.reset(deque);
  Ref real = attr(import_module("numbers"), "Real");
  real_number_class.reset(real);
  numpy_scalar_types.reset(numpy_types(real));
}

Borrowed real_number_type() { return real_number_class; }

NumpyScalars::NumpyScalars() {
  Borrowed types = numpy_scalar_types;
  count_ = static_cast<int>(std::min<Py_ssize_t>(length(types), kMostTypes));
  for (int index = 0; index < count_; ++index) types_[index] = PyTuple_GetItem(types.get(), index);
}

int NumpyScalars::index_of(Borrowed sample) const {
  PyObject* const type = reinterpret_cast<PyObject*>(Py_TYPE(sample.get()));
  for (int index = 0; index < count_; ++index)
    if (types_[index] == type) return index;
  return -1;
}

ValueRange value_range(Borrowed buffers) {
  QuietScan quick;
  if (quick.run(buffers)) return quick.range();
  Ref lower = extreme_of_extremes(buffers, Py_LT);
  Ref upper = extreme_of_extremes(buffers, Py_GT);
  return {lower, upper};
}

}  // namespace dv::native
