#pragma once

#include "wkl/drefobj.h"

namespace wkl {

// A message object of the base library: a reference-counted record tagged with a message id.
class DMessage : public virtual DRefObj
{
public:
    explicit DMessage(int messageId) : m_messageId(messageId) {}
    int GetMessageId() const { return m_messageId; }
    const char* GetObjInfo() const override { return "DMessage"; }

private:
    int m_messageId;
};

} // namespace wkl
