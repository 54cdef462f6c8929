// The DLL's own end for an exception that nothing catches. libstdc++'s default
// prints the exception's demangled type to stderr, which the editor's process
// does not have, and brings the whole demangler into the DLL (about a seventh
// of its size). Every export catches all exceptions, so this is only reached
// through a fault, and it ends the process as the default does.
#include <cstdlib>

namespace __gnu_cxx {

void __verbose_terminate_handler() { std::abort(); }

}  // namespace __gnu_cxx
