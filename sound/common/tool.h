// What the sound tools do alike: leading options, finding an input, sparing the inputs, and ending
// the run at the first failure.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/format.h"
#include "platform/dos/input_file.h"
#include "platform/dos/output_file.h"
#include "platform/dos/program.h"
#include "platform/dos/staged_file.h"

namespace sound {

/// Ends the run. Its text is printed exactly as it is, line ends included.
struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

template <typename... Args>
[[noreturn]] void fail(std::string_view pattern, const Args&... args) {
  throw Failure(dos::format(pattern, args...));
}

/// The code that `work` returns, or `failureCode` after printing the Failure that it throws.
int reportFailure(dos::Output& err, int failureCode, const std::function<int()>& work);

/// Takes the first argument off the list.
const std::string& takeArgument(dos::Arguments& arguments);

/// Takes the first argument if it begins with '-', and gives it in lower case.
std::optional<std::string> takeOption(dos::Arguments& arguments);

/// The first of the names that opens for reading, or "" when none does.
std::string firstReadable(const std::vector<std::string>& names);

/// One file argument of a run.
struct Job {
  std::string_view argument;
  /// The input that the argument stands for, then those of the jobs still to come.
  std::span<const std::string> inputs;
};

/// Finds all the inputs before any work starts, so that no job's output destroys a later input.
void forEachJob(dos::Arguments arguments,
                const std::function<std::string(const std::string&)>& findInput,
                const std::function<void(const Job&)>& work);

/// Fails if writing `output` would destroy one of `inputs`.
void spareInputs(std::string_view output, std::span<const std::string> inputs);

/// Opens an output beside an earlier file of its name, or fails with `complaint`, a format that
/// takes the name. The earlier file lasts until the output is put in place.
dos::StagedFile createOutput(std::string_view name, dos::Mode mode, std::string_view complaint);

/// Closes an output and puts it in place, or fails with its name and the system's reason.
void closeOutput(dos::StagedFile& output, std::string_view name);

/// Puts closed outputs in place together, or fails with the name of the one that failed.
void commitOutputs(std::span<dos::StagedFile* const> outputs, std::span<const std::string> names);

/// The next `count` bytes, or a failure with `complaint`.
dos::Bytes readExactly(dos::InputFile& input, std::size_t count, std::string_view complaint);

/// Copies what is left of `input` and returns its length. The caller checks both files for errors.
std::uint64_t copyRest(dos::InputFile& input, dos::OutputFile& output);

}  // namespace sound
