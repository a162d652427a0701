#include "platform/dos/time_stamp.h"

#include "platform/dos/format.h"

namespace dos {

std::string timeStamp(std::time_t time) {
  std::tm local{};
  ::tzset();
  ::localtime_r(&time, &local);
  return format("%02d:%02d %02d/%02d/%02d", local.tm_hour, local.tm_min, local.tm_mon + 1,
                local.tm_mday, local.tm_year % 100);
}

}  // namespace dos
