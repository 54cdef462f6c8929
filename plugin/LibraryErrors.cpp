// The DLL's own throws for the C++ library's checks (a length past max_size,
// a position past the end, a string made from a null pointer). libstdc++'s
// throw the std::logic_error family, whose text is held in a reference-counted
// string of the library's old ABI: the first such throw linked brings in that
// second whole std::string, the other exception classes and the library's
// random device (a sixth of the 32-bit DLL; docs/PERFORMANCE.md). Every
// export catches all exceptions and nothing in the DLL tells one kind from
// another, so each check here throws what needs no string: the classes of
// their own for those that have them, else a LibraryError with the check's
// text. These are only reached through a fault. The tests' builds keep the
// library's own.
#include <exception>
#include <new>
#include <typeinfo>

namespace {

class LibraryError final : public std::exception {
public:
    explicit LibraryError(const char* what) noexcept : _what(what ? what : "library error") {}
    const char* what() const noexcept override { return _what; }

private:
    const char* _what;  // the library's static text
};

}  // namespace

namespace std {

void __throw_bad_alloc() { throw bad_alloc(); }
void __throw_bad_array_new_length() { throw bad_array_new_length(); }
void __throw_bad_cast() { throw bad_cast(); }
void __throw_bad_typeid() { throw bad_typeid(); }
void __throw_bad_exception() { throw bad_exception(); }
void __throw_logic_error(const char* what) { throw LibraryError(what); }
void __throw_domain_error(const char* what) { throw LibraryError(what); }
void __throw_invalid_argument(const char* what) { throw LibraryError(what); }
void __throw_length_error(const char* what) { throw LibraryError(what); }
void __throw_out_of_range(const char* what) { throw LibraryError(what); }
// The format's arguments are left out: the text says which check failed.
void __throw_out_of_range_fmt(const char* format, ...) { throw LibraryError(format); }
void __throw_runtime_error(const char* what) { throw LibraryError(what); }
void __throw_range_error(const char* what) { throw LibraryError(what); }
void __throw_overflow_error(const char* what) { throw LibraryError(what); }
void __throw_underflow_error(const char* what) { throw LibraryError(what); }

}  // namespace std
