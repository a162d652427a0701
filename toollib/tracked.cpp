/*
 * Books tracked blocks in the context's counters and takes their bytes out when the Allocation
 * dies. A null context marks an entry that is empty, failed or moved from, which the destructor
 * skips.
 */
#include "toollib/tracked.h"

#include <algorithm>

namespace toollib {

Allocation::Allocation(Context& context, const AllocRequest& request)
    : context_(&context), bytes_(request.first * request.second) {
  context.allocStats.bytes += bytes_;
  context.allocStats.allocations += 1;
  // The request is already added, and reaching the limit exactly passes: 90 in use plus 2 x 5 fits
  // 100.
  if (context.allocStats.bytes > context.heapLimit) fail(request);
}

Allocation::~Allocation() {
  if (!context_) return;
  context_->allocStats.bytes -= bytes_;
  context_->allocStats.frees += 1;
}

void Allocation::fail(const AllocRequest& request) {
  // Cleared before the report, which may throw, so the destructor can't undo the entry again.
  Context& context = *std::exchange(context_, nullptr);
  reportAllocError(context, request);  // its counters still include the request
  context.allocStats.bytes -= bytes_;
}

TrackedString strAlloc(Context& context, std::size_t size, std::string_view name) {
  return {context, size, {name, size, 1, exitCodeBase::allocation + 2}};
}

TrackedString strDup(Context& context, std::string_view text) {
  // One more for the terminator, which value-initialisation sets to zero: "car" takes 4 bytes.
  const std::size_t size = text.size() + 1;
  TrackedString copy(context, size, {text, size, 1, exitCodeBase::allocation + 3});
  if (copy) std::copy(text.begin(), text.end(), copy.begin());
  return copy;
}

}  // namespace toollib
