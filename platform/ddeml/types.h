// The vocabulary of conversations between programs: handles, transactions, flags and errors.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace ddeml {

// A handle of 0 stands for none, or for "any" in the place of a name.
using HCONV = std::uint32_t;
using HSZ = std::uint32_t;
using HDDEDATA = std::uint32_t;

using Format = std::uint16_t;
inline constexpr Format CF_TEXT = 1;

/// The answers to an execute, a poke or advised data.
using Flags = std::uint16_t;
inline constexpr Flags DDE_FNOTPROCESSED = 0;
inline constexpr Flags DDE_FBUSY = 0x4000;
inline constexpr Flags DDE_FACK = 0x8000;

enum TransactionType : std::uint16_t {
  XTYP_ADVSTART = 0x1030,
  XTYP_CONNECT = 0x1062,
  XTYP_ADVREQ = 0x2022,
  XTYP_REQUEST = 0x20B0,
  XTYP_WILDCONNECT = 0x20E2,
  XTYP_ADVDATA = 0x4010,
  XTYP_EXECUTE = 0x4050,
  XTYP_POKE = 0x4090,
  XTYP_ADVSTOP = 0x8040,
  XTYP_CONNECT_CONFIRM = 0x8072,
  XTYP_XACT_COMPLETE = 0x8080,
  XTYP_REGISTER = 0x80A2,
  XTYP_DISCONNECT = 0x80C2,
  XTYP_UNREGISTER = 0x80D2,
};

/// What a callback is told. Its handles are lent for the time of the call.
struct Transaction {
  TransactionType type;
  Format format = 0;
  HCONV conversation = 0;
  HSZ first = 0;   ///< The topic; the service, in a registration.
  HSZ second = 0;  ///< The item; the service, in a connection or a registration.
  HDDEDATA data = 0;
  std::uint32_t value = 0;  ///< The number of a completed transaction, or of advises still to come.
  Flags status = 0;         ///< Of a completed transaction.
};

/// Answers with a truth value, flags or a data handle, as the transaction's type asks.
using Callback = std::function<std::uint32_t(const Transaction&)>;

using Timeout = std::chrono::milliseconds;
/// Do not wait: the answer comes as XTYP_XACT_COMPLETE.
inline constexpr Timeout TIMEOUT_ASYNC{-1};
/// How long a server has to take a conversation, unless the client says otherwise.
inline constexpr Timeout connectTimeout{5000};

enum NameCommand { DNS_REGISTER = 1, DNS_UNREGISTER = 2 };

/// Who frees a data handle that a callback returns.
enum DataOwner { HDATA_LIBRARY = 0, HDATA_APPOWNED = 1 };

enum Error {
  DMLERR_NO_ERROR,
  DMLERR_BUSY,
  DMLERR_INVALIDPARAMETER,
  DMLERR_NAME_TAKEN,
  DMLERR_NOTPROCESSED,
  DMLERR_NO_CONV_ESTABLISHED,
  DMLERR_SERVER_DIED,
  DMLERR_SYS_ERROR,
  DMLERR_TIMEOUT,
};

}  // namespace ddeml
