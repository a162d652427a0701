// What the client's and the server's side share: an instance of the library that knows its
// conversations as objects, and a conversation that holds its two names while it lasts.
#pragma once

#include <map>
#include <optional>

#include "platform/ddeml/instance.h"

namespace dde {

using ddeml::Flags;
using ddeml::Format;
using ddeml::HCONV;
using ddeml::HDDEDATA;
using ddeml::HSZ;

class CDDEConv;

/// It outlives its conversations.
class CDDEInstance : public ddeml::Instance {
 public:
  using Instance::Instance;
  virtual ~CDDEInstance() = default;

  [[nodiscard]] CDDEConv* FindConversation(HCONV conversation) const;

 private:
  friend class CDDEConv;
  std::map<HCONV, CDDEConv*> m_convMap;
};

class CDDEConv {
 public:
  explicit CDDEConv(CDDEInstance& owner) : m_owner(owner) {}
  CDDEConv(const CDDEConv&) = delete;
  CDDEConv& operator=(const CDDEConv&) = delete;
  virtual ~CDDEConv() { Disconnect(); }

  /// True also when there was no conversation to end.
  bool Disconnect();

  std::optional<ddeml::ConvInfo> QueryConvInfo(std::uint32_t transaction = ddeml::QID_SYNC) {
    return m_owner.QueryConvInfo(m_hConv, transaction);
  }
  bool SetUserHandle(std::uint32_t transaction, std::uint32_t user) {
    return m_owner.SetUserHandle(m_hConv, transaction, user);
  }
  bool EnableCallback(bool enable) {
    return m_hConv != 0 && m_owner.EnableCallback(enable, m_hConv);
  }

  /// The partner has ended the conversation.
  virtual void OnDdeDisconnect() { Detach(); }

 protected:
  /// Enters the object in its owner's map, and adds a reference to both names.
  void Attach(HCONV conversation, HSZ topic, HSZ service);

  CDDEInstance& m_owner;
  HCONV m_hConv = 0;
  HSZ m_hszTopic = 0;
  HSZ m_hszService = 0;

 private:
  void Detach();
};

}  // namespace dde
