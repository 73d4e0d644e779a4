#pragma once

#include <string>

#include <QtGlobal>

#include "ClientInitCtrl/loginfixture.h"
#include "orbsdk/iorbsdkmodules.h"
#include "qtalclientapp.h"
#include "sim/simptz.h"
#include "support/sdkdevice.h"

// The site's speed dome as the wall's PTZ tests steer it, and the operator "op" whose rights on its
// channel decide what reaches it.
namespace WallDome {

constexpr qint64 kDomeId = 0x100000040LL; // beyond 32 bits on purpose
constexpr const char* kDomeSerial = "KVSD0004";
constexpr const char* kDomeAddress = "192.168.1.66";

// The channel string of the dome's only channel when it is listed under the id.
inline std::string ChannelOf(qint64 id)
{
    return std::to_string(id) + "$1$0$0";
}

const std::string kChannel = ChannelOf(kDomeId);

inline Sim::PtzDomes* Domes()
{
    return Sim::PtzDomes::Instance();
}

// Where the dome points now.
inline Sim::PtzPosition Now()
{
    Sim::PtzPosition p;
    Domes()->Position(kDomeSerial, 0, &p);
    return p;
}

// The dome in the SDK's device table under the id, with the entity handed to the application as the PTZ
// calls expect it.
inline void AddDomeToSdk(LoginFixture& login, qint64 id)
{
    AddSdkDevice(login.entity, id, kDomeSerial, kDomeAddress, 1);
    TalClientApp().m_pSdkEntity = login.entity;
}

// The operator "op", an ordinary user.
inline void AddOperator(LoginFixture& login)
{
    OrbSdk::UserInfo op;
    qstrncpy(op.name, "op", sizeof(op.name));
    op.roleId = 1;
    login.users->AddUser(&op);
}

inline void GrantOperator(LoginFixture& login, const std::string& channel, quint32 rights)
{
    login.users->SetUserChannelRight(login.users->GetUserIdByName("op"), channel.c_str(), rights);
}

} // namespace WallDome
