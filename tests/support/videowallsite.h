#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <QTemporaryDir>

#include "meridlogic/imeridlogic.h"
#include "meridlogic/videowallrecords.h"
#include "support/administratorlogin.h"
#include "support/korvanetestenv.h"
#include "support/simsitefixture.h"

namespace MeridLogic {
class IDeviceManager;
class IVideoWallManager;
}
namespace MeridModel {
class GroupTreeModel;
}

// The default simulated site with the logic library started and its wall devices logged in: the split
// decoder (2x2 wall, screens "1" to "4") and the wall controller (2x3 wall, screens "A", "B", "C"). The
// client's application object points at the library's device manager and video-wall module, as start-up
// leaves it, and the administrator is logged in, so the operator holds the video wall's right.
class VideoWallSite
{
public:
    // With multiWallDecoder the split decoder drives several walls, so its outputs are bound screen by screen.
    explicit VideoWallSite(bool multiWallDecoder = false);
    ~VideoWallSite();
    bool Ready() const { return m_decoder > 0 && m_controller > 0 && m_login && m_login->LoggedIn(); }
    // Takes the video wall's right from the logged-in operator (the page stays open, as after a change of
    // rights made elsewhere); true when the store took it.
    bool WithdrawWallRight();

    MeridLogic::IDeviceManager* Devices() const;
    MeridLogic::IVideoWallManager* Module() const;
    KorvaneTestEnv& Env() { return *m_env; }
    SimSiteFixture& Site() { return *m_site; }
    int64_t Decoder() const { return m_decoder; }
    int64_t Controller() const { return m_controller; }
    // Adds a device of the site by address and waits until it is online; its id, -1 when it did not.
    int64_t AddOnline(const char* address);
    // Gives the application object the client's device group tree model, as start-up does (the decoder
    // tree of the wall wizard shows it); taken away again with the site.
    void UseGroupTreeModel();
    // The device manager's key of the device's video channel of that number (from 0); -1 when none.
    int64_t VideoChannelOf(int64_t device, int number) const;
    // A source of a site camera channel, with its device's login.
    static MeridLogic::VideoWallSource_t CameraSource(int channel, int stayTime = 10);
    // A copy of the default site, written into the folder, whose split decoder drives several walls; empty
    // when it could not be written.
    static QString MultiWallDecoderSite(QTemporaryDir& dir);

    static constexpr const char* kDecoderSerial = "KVDC0009";
    static constexpr const char* kControllerSerial = "KVWC0010";

private:
    std::unique_ptr<QTemporaryDir> m_siteDir;
    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<SimSiteFixture> m_site;
    std::unique_ptr<AdministratorLogin> m_login;
    int64_t m_decoder = -1;
    int64_t m_controller = -1;
    std::unique_ptr<MeridModel::GroupTreeModel> m_groupTree;
};

// Collects a logic module's events as copies of the fields tests read (from the library's thread).
class WallEventLog : public MeridLogic::IMeridLogicObserver
{
public:
    struct Entry
    {
        int kind = 0;            // 1 answer, 2 notification
        int id = 0;
        int result = 0;
        int64_t device = -1;
        std::string composite;   // screen events
        int layout = 0;          // layout events
        int window = 0;
        int value = 0;           // split mode, work mode, flag, interval
        std::string name;        // plan events
        std::string newName;
        std::vector<int> ints;   // split caps, replaced ids
        std::vector<MeridLogic::VideoWallWindow_t> windows;
        std::vector<MeridLogic::VideoWallScene_t> scenes;
        std::vector<MeridLogic::VideoWallSource_t> sources;
        std::vector<std::string> names;
        MeridLogic::VideoWallRect_t rect;
        bool online = true;      // 1036
    };

    int ResponseEvent(const MeridLogic::LogicEvent* event) override { return Add(event, 1); }
    int NotifyEvent(const MeridLogic::LogicEvent* event) override { return Add(event, 2); }

    std::vector<Entry> Entries() const;
    int Count(int id) const;
    // The last entry with that id (an empty entry with id 0 when none).
    Entry Last(int id) const;
    void Clear();

private:
    int Add(const MeridLogic::LogicEvent* event, int kind);
    mutable std::mutex m_mutex;
    std::vector<Entry> m_entries;
};
