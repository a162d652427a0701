// The server's side: the library's transactions arrive as virtual calls, which here refuse them.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "pxmedit/dde/conversation.h"

namespace dde {

class CDDEServer;

class CDDEServerConv : public CDDEConv {
 public:
  explicit CDDEServerConv(CDDEServer& server);

  using CDDEConv::Attach;

  virtual HDDEDATA OnDdeRequest(Format /*format*/, HSZ /*topic*/, HSZ /*item*/) { return 0; }
  virtual HDDEDATA OnDdeAdvReq(Format /*format*/, HSZ /*topic*/, HSZ /*item*/,
                               std::uint32_t /*toCome*/) {
    return 0;
  }
  virtual bool OnDdeAdvStart(HSZ /*topic*/, HSZ /*item*/) { return false; }
  virtual void OnDdeAdvStop(HSZ /*topic*/, HSZ /*item*/) {}
  virtual Flags OnDdePoke(HSZ /*topic*/, HSZ /*item*/, HDDEDATA /*data*/) { return 0; }
  virtual Flags OnDdeExecute(HSZ /*topic*/, HDDEDATA /*data*/) { return 0; }
};

class CDDEServer : public CDDEInstance {
 public:
  explicit CDDEServer(std::string directory);

  /// Starts afresh; the constructor has done it once.
  void Initialize();

  virtual bool OnDdeConnect(HSZ /*topic*/, HSZ /*service*/) { return false; }
  /// Pairs of a service's and a topic's handle, low byte first, and a pair of zeros behind them.
  virtual HDDEDATA OnDdeWildConnect(Format /*format*/, HSZ /*topic*/, HSZ /*service*/) { return 0; }

 protected:
  virtual void OnDdeRegister(HSZ baseName, HSZ instanceName);
  virtual void OnDdeUnregister(HSZ baseName, HSZ instanceName);

  /// The object for a new conversation, if any. It is attached, and deleted when its partner
  /// disconnects.
  virtual std::unique_ptr<CDDEServerConv> OnDdeConnectConfirm(HSZ /*topic*/, HSZ /*service*/) {
    return nullptr;
  }

 private:
  std::uint32_t ServerCallback(const ddeml::Transaction& transaction);
  std::uint32_t ConversationCallback(const ddeml::Transaction& transaction);

  std::map<HCONV, std::unique_ptr<CDDEServerConv>> m_conversations;
};

}  // namespace dde
