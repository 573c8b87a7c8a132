#pragma once
// The short name of a system error number ("EBUSY"), for messages that name
// a failure no German sentence of the game describes. The number itself
// where the C library has no names.
#include <cstring>
#include <string>

namespace akk {

inline std::string ErrorName(int code) {
#if defined(__GLIBC__)
    if (const char* name = ::strerrorname_np(code))
        return name;
#endif
    return std::to_string(code);
}

} // namespace akk
