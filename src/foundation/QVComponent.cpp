#include "foundation/QVComponent.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace foundation {

std::string bareClassName(const char* mangledName) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangledName, nullptr, nullptr, &status), &std::free);
    std::string name = (status == 0 && demangled) ? demangled.get() : mangledName;
    // Drop template arguments, then the namespaces and enclosing classes.
    if (const auto angle = name.find('<'); angle != std::string::npos) name.resize(angle);
    if (const auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}

std::string QVComponent::className() const {
    return bareClassName(typeid(*this).name());
}

}  // namespace foundation
