// Project files, which list models and give each an object ID.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "mshbind/object_record.h"

namespace mshbind {

struct ProjectEntry {
  std::int32_t id;
  std::string model;
};

std::vector<ProjectEntry> readProjectEntries(toollib::Context& context, std::string_view name);

/// Gives each ID of the project to the first object of that name that has none yet.
void readPrj(toollib::Context& context, std::string_view name, std::span<ObjectRecord> objects);

}  // namespace mshbind
