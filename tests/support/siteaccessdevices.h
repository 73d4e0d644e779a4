#pragma once

namespace MeridLogic {
class IAccessControl;
class IDeviceManager;
} // namespace MeridLogic

// The access devices of the default simulated site, and the logic modules that reach them.
namespace SiteAccessDevices {

struct Device
{
    const char* name;
    const char* address;
    const char* serial;
};
extern const Device kOffice;  // four two-reader doors
extern const Device kLab;     // sub-controllers 1 and 2
extern const Device kTower;   // sub-controller 0 answering, 1 silent, 2 answering one-reader
extern const Device kKiosk;   // four one-reader doors
extern const Device kLobby;   // attendance terminal, one reader
extern const Device kFacePhoto;  // face photos with the cards, two doors
extern const Device kFaceData;   // face data with the cards, two doors
extern const Device kGate;       // gate lanes, two two-reader lanes
extern const Device kSingle;     // one two-reader door, fingerprints
extern const Device kPek;        // the reduced door form, two one-reader doors
extern const Device kRuf;        // the older open-method list, two one-reader doors
extern const Device kZrn;        // the ZRN family ("ZRN" in its type text), two two-reader doors

// Modules 1 and 6 of the running logic library.
MeridLogic::IDeviceManager* Devices();
MeridLogic::IAccessControl* Access();

} // namespace SiteAccessDevices
