// The value range of a panel's samples. The buffers a panel usually holds
// are scanned in place as doubles; anything else is left to the builtins min
// and max, which decide every case the scan does not take.
//
// The scan is the module's one declared fast path outside the core: it reads
// exact lists, the interpreter's own deques and their samples through the
// raw C API (PyList_GetItem, PyFloat_AsDouble, ...), as CPython's
// _bisectmodule.c reads exact lists directly and leaves every other sequence
// to the generic protocol.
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

// The narrowest of numpy's float types among the samples. numpy compares a
// Python float or int with its float16 or float32 in that precision (it
// casts the Python number); everything else the scan reads compares as
// doubles do.
enum class Precision : std::uint8_t { float64, float32, float16 };

// An int of at most 53 bits, which converts to a double without rounding.
bool read_small_integer(PyObject* integer, double& value) {
  int overflow = 0;
  const long long whole = PyLong_AsLongLongAndOverflow(integer, &overflow);  // numpy's __index__ is C code
  if (whole == -1 && PyErr_Occurred()) throw PythonError();
  if (overflow != 0 || whole > kExactIntegerLimit || whole < -kExactIntegerLimit) return false;
  value = static_cast<double>(whole);
  return true;
}

// Python's own numbers whose order a double comparison gives exactly: exact
// floats, and exact ints of at most 53 bits. Bools and subclasses (which may
// compare in their own way) are not.
bool read_python_number(PyObject* sample, double& value) {
  if (PyFloat_CheckExact(sample)) {
    value = PyFloat_AsDouble(sample);
    return true;
  }
  return PyLong_CheckExact(sample) && read_small_integer(sample, value);
}

// numpy's own float and integer scalars (not subclasses) whose values a
// double holds exactly, and the precision they compare in.
bool read_numpy_scalar(PyObject* sample, const NumpyScalars& numpy, double& value, Precision& precision) {
  const int index = numpy.index_of(sample);
  if (index < 0) return false;
  precision = Precision::float64;
  if (index >= NumpyScalars::kFirstInteger) return read_small_integer(sample, value);
  // numpy's float conversion, C code that allocates one float, which the
  // collector does not track; float64 is a float and is read in place.
  value = PyFloat_AsDouble(sample);
  if (value == -1.0 && PyErr_Occurred()) throw PythonError();
  if (index == NumpyScalars::kFloat16) precision = Precision::float16;
  if (index == NumpyScalars::kFloat32) precision = Precision::float32;
  return true;
}

// Whether numpy, casting the Python number `value` to float32 or float16 to
// compare it with one of those, keeps it exactly (infinities and NaN compare
// the same in any precision). What float16 keeps, float32 keeps too.
bool kept_exactly(double value, Precision narrow) {
  if (!std::isfinite(value) || value == 0.0) return true;
  const double magnitude = std::fabs(value);
  if (narrow == Precision::float32)
    return magnitude <= static_cast<double>(std::numeric_limits<float>::max()) &&
           static_cast<double>(static_cast<float>(value)) == value;
  if (magnitude > 65504.0) return false;
  // 11 significant bits from 2^-14 up; below, steps of 2^-24.
  int exponent = 0;
  std::frexp(magnitude, &exponent);
  const double scaled = std::ldexp(magnitude, exponent >= -13 ? 11 - exponent : 24);
  return scaled == std::floor(scaled);
}

bool is_real_deque(PyObject* buffer) {
  return deque_type.get() != nullptr && Py_TYPE(buffer) == reinterpret_cast<PyTypeObject*>(deque_type.get());
}

constexpr Py_ssize_t kRefused = -1;

// Hands `visit` every sample of an exact list or of the interpreter's own
// deque, oldest first, where it is, with its place in the buffer; the
// number of samples, or kRefused when
// `buffer` is neither or `visit` refuses a sample. `visit` runs no Python
// code and allocates nothing the collector tracks, so no garbage collection
// (whose finalizers may change any buffer) starts during the walk, and the
// buffer holds every sample.
template <typename Visit>
Py_ssize_t visit_in_place(PyObject* buffer, Visit&& visit) {
  if (PyList_CheckExact(buffer)) {
    const Py_ssize_t size = PyList_Size(buffer);
    for (Py_ssize_t index = 0; index < size; ++index) {
      if (!visit(PyList_GetItem(buffer, index), index)) return kRefused;
    }
    return size;
  }
  if (!is_real_deque(buffer)) return kRefused;
  // Making the iterator may collect garbage; once it exists, the walk
  // allocates nothing.
  Ref iterator = Ref::steal(PyObject_GetIter(buffer));
  Py_ssize_t count = 0;
  while (PyObject* next = PyIter_Next(iterator.get())) {
    const LockedRef sample(next);  // the deque's iterator and `visit` run no interpreter code
    if (!visit(sample.get(), count)) return kRefused;
    ++count;
  }
  if (PyErr_Occurred()) throw PythonError();
  return count;
}

// The lowest and the highest sample of one buffer, as min() and max() pick
// them: a sample replaces the lowest only when it is strictly lower, so the
// first met wins ties, and likewise the highest. No sample replaces both:
// the two are equal or ordered, or both NaN, which no sample compares with.
// Borrowed from the buffer, which holds them until they are handed on.
struct BufferExtremes {
  void offer(PyObject* sample, double value) {
    if (low == nullptr) {
      low = high = sample;
      low_value = high_value = value;
    } else if (value < low_value) {
      low = sample;
      low_value = value;
    } else if (value > high_value) {
      high = sample;
      high_value = value;
    }
  }

  PyObject* low = nullptr;
  PyObject* high = nullptr;
  double low_value = 0.0;
  double high_value = 0.0;
};

// The range of an exact list of buffers that all read in place, computed as
// min([min(b) for b in buffers]) and max(...) compute it, where that cannot
// be told apart from them: every sample read, and each comparison one that a
// double comparison answers as Python does. That leaves out a Python number
// met together with numpy's float16 or float32 samples, unless numpy's cast
// of it to their precision keeps it exactly. Only a scan that has met such
// samples checks the Python numbers after them, and walks again to check
// those before. The scan gives up, having run no Python code, on anything
// else.
class Scan {
 public:
  bool run(Borrowed buffers) {
    if (!PyList_CheckExact(buffers.get())) return false;
    const std::vector<Ref> owned = list_items(buffers.get());
    if (owned.empty()) return false;
    for (const Ref& buffer : owned) {
      if (!scan_buffer(buffer.get())) return false;
    }
    return !check_again_ || python_numbers_kept(owned);
  }

  ValueRange range() const { return {lower_, upper_}; }

 private:
  // The list's entries, each owned; taking them allocates no Python object.
  static std::vector<Ref> list_items(PyObject* list) {
    std::vector<Ref> items;
    items.reserve(static_cast<size_t>(PyList_Size(list)));
    for (Py_ssize_t index = 0; index < PyList_Size(list); ++index)
      items.push_back(Ref::borrow(PyList_GetItem(list, index)));
    return items;
  }

  bool scan_buffer(PyObject* buffer) {
    BufferExtremes extremes;
    const Py_ssize_t read = visit_in_place(buffer, [&](PyObject* sample, Py_ssize_t place) {
      double value = 0.0;
      if (read_python_number(sample, value)) {
        if (narrowest_ != Precision::float64 && !kept_exactly(value, narrowest_)) return false;
      } else {
        Precision precision = Precision::float64;
        if (!read_numpy_scalar(sample, numpy_, value, precision)) return false;
        // Python numbers read before were not checked in this precision.
        if (precision > narrowest_ && samples_read_ + place > numpy_scalars_read_) check_again_ = true;
        narrowest_ = std::max(narrowest_, precision);
        ++numpy_scalars_read_;
      }
      extremes.offer(sample, value);
      return true;
    });
    if (read == kRefused || extremes.low == nullptr) return false;
    samples_read_ += read;
    // The lowest of the lines met so far is replaced only by a strictly
    // lower one, as min() of the per-line minima does; likewise the highest.
    if (!lower_ || extremes.low_value < lower_value_) {
      lower_ = Ref::borrow(extremes.low);
      lower_value_ = extremes.low_value;
    }
    if (!upper_ || extremes.high_value > upper_value_) {
      upper_ = Ref::borrow(extremes.high);
      upper_value_ = extremes.high_value;
    }
    return true;
  }

  bool python_numbers_kept(const std::vector<Ref>& buffers) const {
    for (const Ref& buffer : buffers) {
      const Py_ssize_t read = visit_in_place(buffer.get(), [&](PyObject* sample, Py_ssize_t) {
        double value = 0.0;
        return !read_python_number(sample, value) || kept_exactly(value, narrowest_);
      });
      if (read == kRefused) return false;
    }
    return true;
  }

  const NumpyScalars numpy_;
  Precision narrowest_ = Precision::float64;
  Py_ssize_t samples_read_ = 0;
  Py_ssize_t numpy_scalars_read_ = 0;
  bool check_again_ = false;
  Ref lower_, upper_;
  double lower_value_ = 0.0;
  double upper_value_ = 0.0;
};

// min([min(buffer) for buffer in buffers]), or the same with max: Python's
// own, for every case the scan does not take.
Ref extreme_by_builtin(Borrowed buffers, const InternedName& name) {
  Ref extreme = builtin(name);
  Ref per_line = empty_list();
  for_each(buffers, [&](Borrowed buffer) { list_append(per_line, call(extreme, {buffer})); });
  return call(extreme, {per_line});
}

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
  Scan scan;
  if (scan.run(buffers)) return scan.range();
  static const InternedName min("min"), max("max");
  Ref lower = extreme_by_builtin(buffers, min);
  Ref upper = extreme_by_builtin(buffers, max);
  return {lower, upper};
}

}  // namespace dv::native
