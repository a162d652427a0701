// The client's side: the library's transactions arrive as virtual calls, which here do nothing.
#pragma once

#include <string>
#include <string_view>

#include "pxmedit/dde/conversation.h"

namespace dde {

class CDDEClient : public CDDEInstance {
 public:
  explicit CDDEClient(std::string directory);

  /// Starts afresh; the constructor has done it once.
  void Initialize();

 protected:
  virtual void OnDdeRegister(HSZ /*baseName*/, HSZ /*instanceName*/) {}
  virtual void OnDdeUnregister(HSZ /*baseName*/, HSZ /*instanceName*/) {}

 private:
  std::uint32_t ClientCallback(const ddeml::Transaction& transaction);
};

/// It belongs to whoever made it, and stays when the server goes.
class CDDEClientConv : public CDDEConv {
 public:
  explicit CDDEClientConv(CDDEClient& client) : CDDEConv(client) {}

  /// 0 when no server answered. An empty name stands for any.
  HCONV Connect(std::string_view service, std::string_view topic,
                ddeml::Timeout timeout = ddeml::connectTimeout);

  HDDEDATA ClientTransaction(std::string_view data, HSZ item, Format format,
                             ddeml::TransactionType type, ddeml::Timeout timeout,
                             std::uint32_t* result = nullptr) {
    return m_owner.ClientTransaction(m_hConv, data, item, format, type, timeout, result);
  }
  bool AbandonTransaction(std::uint32_t transaction) {
    return m_owner.AbandonTransaction(m_hConv, transaction);
  }
  bool PostAdvise(HSZ item) { return m_owner.PostAdvise(m_hszTopic, item); }

  virtual Flags OnDdeAdvData(HSZ /*topic*/, HSZ /*item*/, HDDEDATA /*data*/) { return 0; }
  virtual void OnDdeXactComplete(HSZ /*topic*/, HSZ /*item*/, HDDEDATA /*data*/,
                                 std::uint32_t /*transaction*/, Flags /*status*/) {}
};

}  // namespace dde
