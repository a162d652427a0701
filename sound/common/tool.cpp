/*
 * Gives the sound tools their shared steps, with failures thrown as Failure and turned into an
 * exit code by reportFailure(). An output goes through createOutput(), then closeOutput(), or
 * commitOutputs() when several closed files must be put in place together.
 */
#include "sound/common/tool.h"

#include <array>

#include "platform/dos/file_system.h"
#include "platform/dos/text.h"

namespace sound {

int reportFailure(dos::Output& err, int failureCode, const std::function<int()>& work) {
  // Other exceptions pass through.
  try {
    return work();
  } catch (const Failure& failure) {
    err.write(failure.what());
    return failureCode;
  }
}

const std::string& takeArgument(dos::Arguments& arguments) {
  // The list must not be empty. The reference outlives the narrowing of the list, which leaves the
  // strings where they are.
  const std::string& first = arguments.front();
  arguments = arguments.subspan(1);
  return first;
}

std::optional<std::string> takeOption(dos::Arguments& arguments) {
  if (arguments.empty() || !arguments.front().starts_with('-')) return std::nullopt;
  return dos::toLower(takeArgument(arguments));
}

std::string firstReadable(const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    if (dos::InputFile(name, dos::Mode::binary)) return name;
  }
  return {};
}

void forEachJob(dos::Arguments arguments,
                const std::function<std::string(const std::string&)>& findInput,
                const std::function<void(const Job&)>& work) {
  std::vector<std::string> inputs;
  for (const std::string& argument : arguments) inputs.push_back(findInput(argument));
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    // Of three jobs, the second gets inputs 2 and 3; input 1 has been used by then and may be
    // replaced.
    work({arguments[i], std::span(inputs).subspan(i)});
  }
}

void spareInputs(std::string_view output, std::span<const std::string> inputs) {
  for (const std::string& input : inputs) {
    // Thrown directly rather than through fail(), which would take a '%' in a file name for a
    // format.
    if (dos::wouldReplace(output, input)) throw Failure(dos::replacesInputLine(output));
  }
}

dos::StagedFile createOutput(std::string_view name, dos::Mode mode, std::string_view complaint) {
  dos::StagedFile output(name, mode);
  if (!output) fail(complaint, name);
  return output;
}

void closeOutput(dos::StagedFile& output, std::string_view name) {
  // Closing comes first, since commitOutputs() expects closed files.
  if (!output.file().close()) throw Failure(dos::failureLine(name, output.error()));
  dos::StagedFile* const one = &output;
  const std::string named(name);
  commitOutputs(std::span(&one, 1), std::span(&named, 1));
}

void commitOutputs(std::span<dos::StagedFile* const> outputs, std::span<const std::string> names) {
  if (const auto failure = dos::commitAll(outputs)) {
    // The failure's index serves both spans, so names must stand in the order of outputs.
    throw Failure(
        dos::commitFailureLines(names[failure->index], *outputs[failure->index], failure->error));
  }
}

dos::Bytes readExactly(dos::InputFile& input, std::size_t count, std::string_view complaint) {
  dos::Bytes bytes(count);
  if (input.read(bytes) != count) fail("%s", complaint);
  return bytes;
}

std::uint64_t copyRest(dos::InputFile& input, dos::OutputFile& output) {
  std::array<std::uint8_t, 16384> piece{};
  std::uint64_t length = 0;
  // A count of 0 ends the loop at the end of the input and on a read error alike, hence the
  // caller's check.
  while (const std::size_t count = input.read(piece)) {
    output.write(dos::ByteView(piece).first(count));
    // A piece whose write failed is not counted in the length.
    if (output.error()) break;
    length += count;
  }
  return length;
}

}  // namespace sound
