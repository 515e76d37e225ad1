/*
 * Turns the compiler's type names into readable ones with the C++ ABI demangler; the short form is
 * cut from the full one.
 */
#include "foundation/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace game {

std::string FullTypeName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates its result with malloc, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  // A name that can't be demangled is returned in its raw form.
  if (status != 0 || !demangled) return type.name();
  return demangled.get();
}

std::string ShortTypeName(const std::type_info& type) {
  std::string full = FullTypeName(type);
  // Drop the namespaces of the outermost name: the last "::" outside template brackets.
  int depth = 0;
  size_t cut = std::string::npos;
  // Separators inside brackets are skipped, so "a::B<c::D>" becomes "B<c::D>".
  for (size_t i = 0; i + 1 < full.size(); ++i) {
    char c = full[i];
    if (c == '<' || c == '(')
      ++depth;
    else if (c == '>' || c == ')')
      --depth;
    else if (depth == 0 && c == ':' && full[i + 1] == ':')
      cut = i + 2;
  }
  return cut == std::string::npos ? full : full.substr(cut);
}

}  // namespace game
