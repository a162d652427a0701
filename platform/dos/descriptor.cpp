/*
 * Closes a descriptor at most once, since number_ becomes -1 before the system call.
 */
#include "platform/dos/descriptor.h"

#include <unistd.h>

#include <cerrno>

namespace dos {

bool Descriptor::close() { return number_ < 0 || ::close(std::exchange(number_, -1)) == 0; }

std::error_code lastError() { return {errno, std::generic_category()}; }

}  // namespace dos
