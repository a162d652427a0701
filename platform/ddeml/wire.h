// The messages of a conversation as lines of text. docs/formats/dde.md describes them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/ddeml/types.h"

namespace ddeml {

enum class Verb {
  // From a client
  connect,
  wildconnect,
  request,
  execute,
  poke,
  advise,
  unadvise,
  // From a server
  ok,
  no,
  busy,
  error,
  data,
};

struct Message {
  Verb verb;
  std::string name{};  ///< A topic or an item.
  std::string data{};  ///< In CF_TEXT, with its terminating zero.
  Format format = CF_TEXT;

  bool operator==(const Message&) const = default;
};

/// With the line feed that ends it.
std::string encode(const Message& message);

/// Takes a line without its line feed. None when it is no message.
std::optional<Message> decode(std::string_view line);

}  // namespace ddeml
