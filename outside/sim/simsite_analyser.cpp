// The site's analysers: what the site file says of them and what they keep of the configurations written.
#include "sim/simsite_analyser.h"

#include <sstream>

#include <sys/stat.h>

#include <QDateTime>
#include <QFile>
#include <QString>

#include <pugixml.hpp>

#include "sim/simdevicestate.h"

namespace Sim {

namespace {

const char kConfigSection[] = "AnalyserConfigs";
constexpr int kMaxAnalysisChannels = 256;
constexpr int kMaxRemoteDevices = 256;

// Reads the text's clock time as UTC: setTimeSpec keeps 08:00:00 as it stands and only changes the
// zone it belongs to, so the result doesn't depend on the machine's time zone. Empty or unreadable
// text gives 0.
int64_t Seconds(const char* text)
{
    QDateTime time = QDateTime::fromString(QString::fromUtf8(text), Qt::ISODate);
    if (!time.isValid())
        return 0;
    time.setTimeSpec(Qt::UTC);
    return time.toSecsSinceEpoch();
}

// The stamp is taken before the file is read: a write in between is read again next time.
void ReadKept(const std::string& serialNumber, SimAnalyser* analyser)
{
    analyser->keptStamp = KeptFileStampOf(serialNumber);
    std::string xml;
    if (!DeviceStateStore::Instance()->Read(serialNumber, kConfigSection, &xml))
        return;
    pugi::xml_document document;
    // The section holds Config elements side by side without a root; the wrapper gives them one
    // parent to be looked up under.
    if (!document.load_string(("<s>" + xml + "</s>").c_str()))
        return;
    for (const pugi::xml_node node : document.child("s").children("Config")) {
        const std::string name = node.attribute("name").as_string();
        // Texts without a name are dropped, a missing channel counts as 0, and of two with the
        // same name and channel the later one stays.
        if (!name.empty())
            analyser->configs[name][node.attribute("channel").as_int(0)] = node.text().as_string();
    }
}

} // namespace

// Starts from a fresh analyser, so nothing of an earlier reading survives. On false the analyser
// is left partly filled, with present already set.
bool ReadAnalyser(const pugi::xml_node& device, const std::string& serialNumber, SimAnalyser* analyser,
                  std::string* error)
{
    *analyser = SimAnalyser();
    // A camera that analyses its own video keeps its configurations too.
    ReadKept(serialNumber, analyser);
    const pugi::xml_node node = device.child("Analyser");
    if (!node)
        return true;
    analyser->present = true;
    analyser->analyseMode = node.attribute("mode").as_int(0);
    analyser->channels = node.attribute("channels").as_int(0);
    // Only the exact text "old" turns the newer query off.
    analyser->newChannelQuery = std::string(node.attribute("channelQuery").as_string("new")) != "old";
    analyser->voice = node.attribute("voice").as_bool(true);
    analyser->tours = node.attribute("tours").as_bool(true);
    analyser->sceneType = node.attribute("scene").as_string("Normal");
    analyser->trackMode = node.attribute("trackMode").as_int(-1);
    analyser->sceneCategory = node.attribute("category").as_string();
    // Checked before the sources, whose channels are measured against this count. A missing
    // attribute reads as 0 and is refused.
    if (analyser->channels < 1 || analyser->channels > kMaxAnalysisChannels) {
        *error = "analyser " + serialNumber + " with a channel count outside 1 to 256";
        return false;
    }
    for (const pugi::xml_node item : node.children("RemoteDevice")) {
        SimRemoteDevice remote;
        remote.name = item.attribute("name").as_string();
        remote.address = item.attribute("address").as_string();
        remote.port = item.attribute("port").as_int(37777);
        remote.userName = item.attribute("user").as_string();
        remote.password = item.attribute("password").as_string();
        remote.vendor = item.attribute("vendor").as_string("Private");
        remote.deviceId = item.attribute("id").as_string();
        remote.channels = item.attribute("channels").as_int(1);
        remote.enable = item.attribute("enable").as_bool(true);
        remote.webChannel = item.attribute("webChannel").as_string();
        analyser->remoteDevices.push_back(remote);
    }
    // Exactly 256 pass; the 257th makes the whole analyser fail.
    if (analyser->remoteDevices.size() > size_t(kMaxRemoteDevices)) {
        *error = "analyser " + serialNumber + " with more than 256 remote devices";
        return false;
    }
    for (const pugi::xml_node item : node.children("Source")) {
        SimAnalyseSource source;
        source.channel = item.attribute("channel").as_int(-1);
        source.enable = item.attribute("enable").as_bool(true);
        source.device = item.attribute("device").as_string();
        source.remoteChannel = item.attribute("remoteChannel").as_int(0);
        source.streamType = item.attribute("stream").as_int(1);
        source.filePath = item.attribute("file").as_string();
        // The file path alone decides the kind, so a source naming both a device and a file counts
        // as a file. With file="D:\rec\clip1.dav" and no fileType, kind and file type both become
        // 1; without a file both are 0.
        source.sourceKind = source.filePath.empty() ? 0 : 1;
        source.fileType = item.attribute("fileType").as_int(source.sourceKind == 1 ? 1 : 0);
        // A source without a channel reads as -1 and is refused; with 8 channels, 0 to 7 pass.
        if (source.channel < 0 || source.channel >= analyser->channels) {
            *error = "analyser " + serialNumber + " with a source of a channel it does not have";
            return false;
        }
        analyser->sources.push_back(source);
    }
    for (const pugi::xml_node item : node.children("MediaFile")) {
        SimMediaFile file;
        file.path = item.attribute("path").as_string();
        file.mediaType = item.attribute("type").as_int(2);
        file.channel = item.attribute("channel").as_int(0);
        file.size = item.attribute("size").as_llong(0);
        file.startSecs = Seconds(item.attribute("start").as_string());
        file.endSecs = Seconds(item.attribute("end").as_string());
        analyser->mediaFiles.push_back(file);
    }
    for (const pugi::xml_node item : node.children("VoiceFile"))
        analyser->voiceFiles.push_back(item.attribute("name").as_string());
    return true;
}

// Any failure of stat, not just a missing file, gives the default stamp with exists false. Such
// stamps are equal to each other, so a file that stays away isn't taken for a change.
KeptFileStamp KeptFileStampOf(const std::string& serialNumber)
{
    KeptFileStamp stamp;
    struct stat status;
    if (::stat(QFile::encodeName(DeviceStateStore::FileOf(serialNumber)).constData(), &status) != 0)
        return stamp;
    stamp.exists = true;
    // Tells a file put in the place of the old one apart even when size and time agree.
    stamp.inode = uint64_t(status.st_ino);
    stamp.size = int64_t(status.st_size);
    // Whole nanoseconds, so two writes within one second can differ: 2 s and 5 ns make 2000000005.
    stamp.modifiedNs = int64_t(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    return stamp;
}

bool RereadAnalyserConfigs(const std::string& serialNumber, SimAnalyser* analyser)
{
    const KeptFileStamp now = KeptFileStampOf(serialNumber);
    if (now == analyser->keptStamp)
        return false;
    // A file that is gone took nothing from the device: what it holds stays until something is written.
    if (!now.exists) {
        // Remembering the absence makes the next look find nothing new, while a file that comes
        // back differs and is read.
        analyser->keptStamp = now;
        return false;
    }
    // Read into a separate analyser, so configurations no longer in the file disappear, while the
    // sources, calibration points and the rest of the caller's analyser are untouched.
    SimAnalyser kept;
    ReadKept(serialNumber, &kept);
    analyser->configs.swap(kept.configs);
    // The stamp ReadKept took belongs to the texts just read; the one taken above may be older if
    // the file was written in between.
    analyser->keptStamp = kept.keptStamp;
    return true;
}

// The caller's keptStamp is not moved on, so the next RereadAnalyserConfigs sees this write as a
// change and reads the same texts back. The maps are sorted, so equal configurations give equal
// text.
bool KeepAnalyserConfigs(const std::string& serialNumber, const SimAnalyser& analyser)
{
    pugi::xml_document document;
    for (const auto& config : analyser.configs) {
        for (const auto& channel : config.second) {
            pugi::xml_node node = document.append_child("Config");
            node.append_attribute("name") = config.first.c_str();
            node.append_attribute("channel") = channel.first;
            node.text() = channel.second.c_str();
        }
    }
    std::ostringstream text;
    // Printed one by one without a root, the form ReadKept wraps again; raw format adds no
    // indentation or line breaks.
    for (const pugi::xml_node node : document.children())
        node.print(text, "", pugi::format_raw);
    return DeviceStateStore::Instance()->Write(serialNumber, kConfigSection, text.str());
}

} // namespace Sim
