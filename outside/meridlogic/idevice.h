#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace MeridLogic {

// One channel of a device (IDevice::GetChannel). Reference counted like the device.
class IChannel
{
public:
    virtual void AddRef() = 0;
    virtual void Release() = 0;
    virtual int64_t GetId() const = 0;
    virtual int GetKind() const = 0;                 // ChannelKind
    virtual int GetNumber() const = 0;               // 0-based within its kind
    virtual std::string GetName() const = 0;
    // Alarm outputs: 1 on, 0 off, as the device reports it now (0 when it does not answer).
    virtual int GetState() const = 0;
    // The channel can be used now: its device was online when the object was handed out and, for a video
    // channel, a camera is bound to it.
    virtual bool IsAvailable() const = 0;
    // A video input of a decoder or wall controller itself (a local input, shown by its preview stream).
    virtual bool IsLocalInput() const = 0;
    // The client's identifier text of the channel ("<device>$1$0$<number>" for a video channel) and its
    // number within its kind.
    virtual std::string GetChannelId() const = 0;
    virtual int GetChannelNo() const = 0;

protected:
    ~IChannel() = default;
};

// A device of the library's list. Reference counted: GetDevice hands out one reference, which the caller
// gives back with Release after its last use. The object stays valid while referenced, also after the
// device was deleted (it then keeps its last values and reports offline).
class IDevice
{
public:
    virtual void AddRef() = 0;
    virtual void Release() = 0;

    virtual int64_t GetId() const = 0;
    virtual int GetType() const = 0;                 // device type code (1 IPC, 3 NVR, 7 NDC, 10 OST, 12 ACS, 15 alarm host)
    virtual int GetDeviceType() const = 0;           // the same code
    virtual int GetDeviceKind() const = 0;           // 0 when the device has no configuration pages, else its type code
    virtual std::string GetName() const = 0;
    virtual std::string GetModel() const = 0;
    virtual std::string GetDeviceTypeName() const = 0;  // the model text the device reports
    virtual std::string GetIP() const = 0;
    virtual std::string GetAddress() const = 0;
    virtual std::string GetAddressEx() const = 0;    // the address the device was reached at (cloud: the serial)
    virtual int GetPort() const = 0;
    virtual std::string GetUserName() const = 0;
    virtual std::string GetPassword() const = 0;     // the login password, plain (never log it)
    virtual std::string GetSerialNumber() const = 0;
    virtual std::string GetMac() const = 0;
    virtual int GetAttribute7() const = 0;           // web port
    virtual std::string GetAttribute9() const = 0;   // firmware version text
    // How a camera is drawn on a map: a head that turns (second camera picture), or a fixed camera.
    virtual bool GetAttribute50() const = 0;         // the camera turns (PTZ head)
    virtual bool GetAttribute51() const = 0;         // a fixed camera: video, no PTZ head
    virtual bool IsOnline() const = 0;

    // A door station's building and unit numbers as text, as its last login told: what the station is set up
    // with, which may carry leading zeros ("03") or be no number at all; "0" and "0" for a station outside
    // any building, and for every other device.
    virtual std::string GetBuildingNo() const = 0;
    virtual std::string GetUnitNo() const = 0;

    // Counts by kind: 1 video inputs, 2 video outputs, 3 alarm inputs, 4 alarm outputs, 5 indoor monitors
    // (of a door station, each named by its room number), 6 doors.
    virtual int GetChannelCount(int kind) const = 0;
    // 0-based indexes of the channels of a kind (0 when known, -1 for another kind).
    virtual int GetChannelIndexes(int kind, std::vector<int>& indexes) const = 0;
    // What the video channel at a 0-based index of GetChannelIndexes(1) is: a video input, a channel that
    // raises alarms (motion, video loss, ...), a channel that drives an alarm output.
    virtual bool IsVideoChannel(int index) const = 0;
    virtual bool IsAlarmInChannel(int index) const = 0;
    virtual bool IsAlarmOutChannel(int index) const = 0;
    // The channel of that kind and 0-based number, holding one reference, or null.
    virtual IChannel* GetChannel(int kind, int number) = 0;

    // What the device can do, as its last login told (false and 0 before the first login).
    virtual bool IsSupportPtz() const = 0;
    virtual bool IsSupportFocus() const = 0;         // motorised lens (a multi-lens camera: its channel 0)
    virtual bool IsSupportPtzFocus() const = 0;      // focus of a PTZ head (a multi-lens camera: its channel 1)
    virtual bool IsSupportFocusPtz() const = 0;      // a multi-lens camera's PTZ lens focuses
    virtual bool IsSupportLaser() const = 0;
    virtual bool IsSupportFishLink() const = 0;
    virtual bool IsSupportMasterSlave() const = 0;
    virtual int GetMasterSlaveType() const = 0;      // the kind of a master (IsSupportMasterSlave); 0 otherwise
    virtual int GetAnalyseType() const = 0;          // cameras: the analysis kind, 0 none
    virtual int GetChannelAnalyseType(int channel) const = 0;  // recorders: the kind of one channel
    virtual bool IsSupportIvsConfig() const = 0;
    virtual int GetAssistStreamCount() const = 0;
    virtual bool IsSupportMultiPreview() const = 0;
    // The device offers a multi-play stream (its own picture of several channels at once).
    virtual bool IsSupportMultiPlay() const = 0;
    // Streams of the device's own besides those of its channels: 1 when it offers a multi-play stream, else 0.
    virtual int GetDeviceStreamCount() const = 0;
    // The number of video inputs (the same as GetChannelCount(1)).
    virtual int GetChannelNum() const = 0;
    virtual int GetMultiPreviewSplitNum() const = 0;
    virtual int GetMultiPreviewSplit(int index) const = 0;  // window count, 0 outside the list
    // The device network SDK's login handle of the device, 0 while it is offline.
    virtual int64_t GetLoginHandle() const = 0;
    // The video channels the device answers for (those with a camera bound, as its last login told), keyed
    // by the channel number of the channel records, each with the number the device itself uses for it.
    // The map is emptied first.
    virtual void GetChannelNumberMap(std::map<int, int>& numbers) const = 0;

protected:
    ~IDevice() = default;
};

// The camera view of a device object (dynamic_cast from IDevice); every device object offers it, callers
// ask it of cameras (kind 1).
class IDeviceIPC
{
public:
    // Assist streams besides the main stream: 0, 1 or 2.
    virtual int GetAssistStreamCount() const = 0;
    // The streams the camera offers: its main stream and the assist streams.
    virtual int GetStreamInfo() const = 0;
    // The number of video inputs.
    virtual int GetChannelNum() const = 0;
    // The camera turns (PTZ head).
    virtual bool GetAttribute50() const = 0;
    // The camera looks through a fisheye lens (its pictures are dewarped).
    virtual bool GetAttribute56() const = 0;

protected:
    ~IDeviceIPC() = default;
};

// The recorder view of a device object (kinds 2, 3 and 13: recorders and the analysis servers built on
// them); every device object offers it.
class IDeviceNVR
{
public:
    // The value the configuration pages take for the video channel at a 0-based index of
    // GetChannelIndexes(1), as the device's last login told: for an analysis channel the stream it analyses
    // (1 main, 2 assist); 0 none.
    virtual int GetAttribute51(int index) const = 0;

protected:
    ~IDeviceNVR() = default;
};

// The view of an intelligent video server (kind 5); every device object offers it.
class IDeviceIVS
{
public:
    // The stream the analysis channel at a 0-based index of GetChannelIndexes(1) analyses (1 main,
    // 2 assist), as the last login told; 0 none.
    virtual int GetStreamInfo(int index) const = 0;

protected:
    ~IDeviceIVS() = default;
};

} // namespace MeridLogic
