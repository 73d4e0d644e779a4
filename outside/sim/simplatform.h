#pragma once

#include <mutex>
#include <string>
#include <vector>

#include <QString>

#include "sim/simtypes.h"

namespace pugi {
class xml_node;
}

namespace Sim {

// A channel the platform offers: a video channel of one of the site's devices.
struct PlatformChannel
{
    std::string id;       // "<device code>$1$0$<index>"
    std::string name;     // UTF-8
    std::string serial;   // the site device that streams it
    int index = 0;        // 0-based video channel of that device
};

// A device of the platform's organisation: a site device under a code of the platform.
struct PlatformDevice
{
    std::string code;
    std::string name;       // UTF-8; the site device's name unless the file names it
    int maker = 1;          // 0 none, 1 and 2 the makers the analysers know, others unknown
    std::string serial;
    std::string address;
    int port = 37777;
    std::string userName;   // the account the platform logs in to the device with
    std::string password;
    std::vector<PlatformChannel> channels;
};

struct PlatformGroup
{
    std::string code;
    std::string name;                 // UTF-8
    std::vector<std::string> groups;  // codes of the child groups, in file order
    std::vector<std::string> devices; // codes of the devices directly below, in file order
};

// What an RTSP address of the platform names (see SitePlatform::ResolveRtsp).
struct PlatformStream
{
    std::string serial;
    int channel = 0;      // 0-based video channel of the device
    int streamType = 1;   // 1 main, 2 and 3 the extra streams
};

// The management platform of the site: the <Platform> element of the site file.
//
//   <Platform address="192.168.1.200" port="9000" user="system" password="..." online="true">
//     <Group code="001" name="Headquarters">
//       <Group code="001001" name="Lobby">
//         <PlatformDevice code="1000" serial="KVN16A0001" maker="1" name="..."/>
//       </Group>
//     </Group>
//   </Platform>
//
// The root group's code is "001". A PlatformDevice names a site device by serial; its name, address, port
// and video channels come from the device (the file may give another name); the platform logs in to it with
// the device's first account. Codes are unique across groups and devices. RTSP addresses of the platform's
// channels are rtsp://<address>:9090/trel/monitor/param?cameraid=<device code>%24<index>&substream=<n>...
class SitePlatform
{
public:
    static SitePlatform* Instance();

    // Reads the <Platform> child of the site file's root against the site's devices (none: no platform).
    // False with the reason for a platform the site cannot hold (no address, a code used twice, a device
    // not on the site). Apply takes what Read made; the site does both when it loads a file.
    struct Data;
    static bool Read(const pugi::xml_node& root, const std::vector<DeviceRecord>& devices, Data* out, QString* error);
    void Apply(const Data& data);
    void Clear();

    bool Exists() const;
    std::string Address() const;
    int Port() const;
    // 0 accepted; -1 no platform answers at that address and port (none, another one, offline); -2 an
    // unknown user or a wrong password.
    int CheckLogin(const std::string& address, int port, const std::string& userName,
                   const std::string& password) const;

    bool FindGroup(const std::string& code, PlatformGroup* out) const;
    bool FindDevice(const std::string& code, PlatformDevice* out) const;
    std::vector<PlatformGroup> Groups() const;
    // The device and 0-based channel behind a channel identifier; false when the platform offers none.
    bool FindChannel(const std::string& channelId, PlatformDevice* device, int* index) const;

    // The channel an RTSP address of this platform streams; false for an address of another host, another
    // form, an unknown camera or a stream type other than 1 to 3.
    bool ResolveRtsp(const std::string& url, PlatformStream* out) const;

    // Tests: the platform stops or starts answering logins.
    void SetOnline(bool online);

    struct Data
    {
        bool exists = false;
        std::string address;
        int port = 9000;
        std::string userName;
        std::string password;
        bool online = true;
        std::vector<PlatformGroup> groups;
        std::vector<PlatformDevice> devices;
    };

private:
    SitePlatform() = default;
    const PlatformDevice* DeviceLocked(const std::string& code) const;

    mutable std::mutex m_mutex;
    Data m_data;
};

} // namespace Sim
