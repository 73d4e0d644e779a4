#include "misc/hexnet.h"

#include <array>
#include <cstring>
#include <mutex>

namespace Hexnet {
namespace {

constexpr int kFeatureBuffers = 3;
constexpr uint16_t kStatusOk = 0;
// Statuses the instrument gives for refused steps.
constexpr uint16_t kStatusNoImage = 0x15;
constexpr uint16_t kStatusFeatureFailed = 0x06;
constexpr uint16_t kStatusMergeFailed = 0x0A;
constexpr uint16_t kStatusStoreFailed = 0x18;
constexpr uint16_t kStatusNoTemplate = 0x0C;
constexpr uint16_t kMergeScoreMatch = 100;
constexpr uint16_t kMergeScoreMismatch = 40;

struct Instrument
{
    std::mutex mutex;
    bool attached = true;
    bool open = false;
    uint16_t timeOut = 0;
    uint32_t address = kAnyAddress;
    uint32_t password = 0;
    uint32_t finger = 1;
    bool fingerLying = false;
    bool imageTaken = false;
    std::vector<uint16_t> script;
    size_t scriptNext = 0;
    // The finger each feature buffer was built from; empty buffers hold nothing.
    std::array<bool, kFeatureBuffers> featureHeld{};
    std::array<uint32_t, kFeatureBuffers> featureFinger{};
    std::vector<uint8_t> merged;
    std::vector<uint8_t> entry1;
    bool refuseUpload = false;
    bool refuseFeature = false;
    uint16_t mergeFirstOutput = 0;
    bool refuseStore = false;
    std::vector<std::string> calls;

    void Note(const char* function) { calls.emplace_back(function); }
};

// Built on first use, so nothing runs before main.
Instrument& Sim()
{
    static Instrument instrument;
    return instrument;
}

void SetStatus(uint16_t* status, uint16_t value)
{
    if (status)
        *status = value;
}

void PutWord(uint8_t* table, int offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        table[offset + i] = uint8_t(value >> (8 * i));
}

} // namespace

std::vector<uint8_t> SimTemplateOf(uint32_t seed)
{
    std::vector<uint8_t> bytes(kTemplateBufferBytes, 0);
    // A small xorshift stream: the same finger always gives the same template, another finger another.
    uint32_t x = seed * 2654435761u + 0x9E3779B9u;
    unsigned sum = 0;
    for (int i = 0; i < kTemplateBytes; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        bytes[size_t(i)] = uint8_t(x >> 24);
        sum += bytes[size_t(i)];
    }
    bytes[kTemplateBytes] = uint8_t(sum & 0xff);
    bytes[kTemplateBytes + 1] = uint8_t((sum >> 8) & 0xff);
    return bytes;
}

int SetTimeOutValue(uint16_t milliseconds)
{
    Instrument& s = Sim();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.Note("SetTimeOutValue");
    s.timeOut = milliseconds;
    return 1;
}

int CmdReadParaTable(uint8_t* table, uint16_t* status)
{
    Instrument& s = Sim();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.Note("CmdReadParaTable");
    if (!s.attached || !table)
        return 0;
    std::memset(table, 0, kParaTableBytes);
    PutWord(table, kParaTableAddressOffset, s.address);
    PutWord(table, kParaTablePasswordOffset, s.password);
    SetStatus(status, kStatusOk);
    return 1;
}

int CmdSetDeviceAddress(uint32_t address, uint16_t* status)
{
    Instrument& s = Sim();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.Note("CmdSetDeviceAddress");
    if (!s.attached)
        return 0;
    s.address = address;
    SetStatus(status, kStatusOk);
    return 1;
}

int CmdSetPsw(uint32_t password, uint16_t* status)
{
    Instrument& s = Sim();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.Note("CmdSetPsw");
    if (!s.attached)
        return 0;
    s.password = password;
    SetStatus(status, kStatusOk);
    return 1;
}

int ConfigCommParameterUDisk(uint32_t address, uint32_t password)
{
    Instrument& s = Sim();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.Note("ConfigCommParameterUDisk");
    const bool addressMatches = s.address == kAnyAddress || s.address == address;
    s.open = s.attached && addressMatches && s.password == password;
    return s.open ? 1 : 0;
}

int CmdDelChar(uint16_t entry, uint16_t* status)
{
    Instrument& s = Sim();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.Note("CmdDelChar");
    if (!s.open)
        return 0;
    if (entry == 1)
        s.entry1.clear();
    s.fingerLying = false;
    s.imageTaken = false;
    SetStatus(status, kStatusOk);
    return 1;
}

int CmdGetRedressImage(int /*mode*/, uint16_t* status)
{
    Instrument& s = Sim();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.Note("CmdGetRedressImage");
    if (!s.open)
        return 0;
    uint16_t result;
    if (s.scriptNext < s.script.size()) {
        result = s.script[s.scriptNext++];
        s.fingerLying = result == kImageTaken;
    } else {
        result = s.fingerLying ? kImageNoFinger : kImageTaken;
        s.fingerLying = !s.fingerLying;
    }
    s.imageTaken = result == kImageTaken;
    SetStatus(status, result);
    return 1;
}

int CmdUpLoadRedressImage(int /*mode*/)
{
    Instrument& s = Sim();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.Note("CmdUpLoadRedressImage");
    return s.open && s.imageTaken && !s.refuseUpload ? 1 : 0;
}

int CmdGenChar(uint32_t buffer, uint16_t* status)
{
    Instrument& s = Sim();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.Note("CmdGenChar");
    if (!s.open || buffer < 1 || buffer > kFeatureBuffers)
        return 0;
    if (!s.imageTaken) {
        SetStatus(status, kStatusNoImage);
        return 1;
    }
    if (s.refuseFeature) {
        SetStatus(status, kStatusFeatureFailed);
        return 1;
    }
    s.featureHeld[buffer - 1] = true;
    s.featureFinger[buffer - 1] = s.finger;
    SetStatus(status, kStatusOk);
    return 1;
}

int CmdMergeChar(uint16_t* first, uint16_t* second)
{
    Instrument& s = Sim();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.Note("CmdMergeChar");
    if (!s.open)
        return 0;
    s.merged.clear();
    bool held = true;
    bool sameFinger = true;
    for (int i = 0; i < kFeatureBuffers; ++i) {
        held = held && s.featureHeld[size_t(i)];
        sameFinger = sameFinger && s.featureFinger[size_t(i)] == s.featureFinger[0];
    }
    if (!held) {
        SetStatus(first, 0);
        SetStatus(second, kStatusMergeFailed);
        return 1;
    }
    const uint16_t score = s.mergeFirstOutput ? s.mergeFirstOutput
                                              : (sameFinger ? kMergeScoreMatch : kMergeScoreMismatch);
    SetStatus(first, score);
    SetStatus(second, kStatusOk);
    if (score == kMergeScoreMatch)
        s.merged = SimTemplateOf(s.featureFinger[0]);
    return 1;
}

int CmdStoreChar(uint16_t entry, uint16_t* position, uint16_t* first, uint16_t* second)
{
    Instrument& s = Sim();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.Note("CmdStoreChar");
    if (!s.open)
        return 0;
    SetStatus(position, entry);
    if (s.refuseStore || s.merged.empty() || entry != 1) {
        SetStatus(first, kStatusStoreFailed);
        SetStatus(second, kStatusOk);
        return 1;
    }
    s.entry1 = s.merged;
    SetStatus(first, kStatusOk);
    SetStatus(second, kStatusOk);
    return 1;
}

int CmdReadCharDirect_xAlg(uint32_t entry, uint8_t* buffer, uint16_t* status)
{
    Instrument& s = Sim();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.Note("CmdReadCharDirect_xAlg");
    if (!s.open || !buffer || entry != 1 || s.entry1.empty()) {
        SetStatus(status, kStatusNoTemplate);
        return 0;
    }
    std::memcpy(buffer, s.entry1.data(), s.entry1.size());
    SetStatus(status, kStatusOk);
    return 1;
}

void SimReset()
{
    Instrument& s = Sim();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.attached = true;
    s.open = false;
    s.timeOut = 0;
    s.address = kAnyAddress;
    s.password = 0;
    s.finger = 1;
    s.fingerLying = false;
    s.imageTaken = false;
    s.script.clear();
    s.scriptNext = 0;
    s.featureHeld.fill(false);
    s.featureFinger.fill(0);
    s.merged.clear();
    s.entry1.clear();
    s.refuseUpload = false;
    s.refuseFeature = false;
    s.mergeFirstOutput = 0;
    s.refuseStore = false;
    s.calls.clear();
}

void SimAttach(bool attached)
{
    Instrument& s = Sim();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.attached = attached;
    if (!attached)
        s.open = false;
}

void SimSetParaTableWords(uint32_t address, uint32_t password)
{
    Instrument& s = Sim();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.address = address;
    s.password = password;
}

uint32_t SimAddressWord()
{
    Instrument& s = Sim();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.address;
}

uint32_t SimPasswordWord()
{
    Instrument& s = Sim();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.password;
}

bool SimIsOpen()
{
    Instrument& s = Sim();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.open;
}

uint16_t SimTimeOutValue()
{
    Instrument& s = Sim();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.timeOut;
}

void SimSetFinger(uint32_t seed)
{
    Instrument& s = Sim();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.finger = seed;
}

void SimScriptImages(const std::vector<uint16_t>& statuses)
{
    Instrument& s = Sim();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.script.erase(s.script.begin(), s.script.begin() + long(s.scriptNext));
    s.scriptNext = 0;
    s.script.insert(s.script.end(), statuses.begin(), statuses.end());
}

void SimRefuseUpload(bool refuse)
{
    Instrument& s = Sim();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.refuseUpload = refuse;
}

void SimRefuseFeature(bool refuse)
{
    Instrument& s = Sim();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.refuseFeature = refuse;
}

void SimSetMergeFirstOutput(uint16_t first)
{
    Instrument& s = Sim();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.mergeFirstOutput = first;
}

void SimRefuseStore(bool refuse)
{
    Instrument& s = Sim();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.refuseStore = refuse;
}

bool SimEntryHoldsTemplate(uint16_t entry)
{
    Instrument& s = Sim();
    std::lock_guard<std::mutex> lock(s.mutex);
    return entry == 1 && !s.entry1.empty();
}

std::vector<std::string> SimCallLog()
{
    Instrument& s = Sim();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.calls;
}

void SimClearCallLog()
{
    Instrument& s = Sim();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.calls.clear();
}

} // namespace Hexnet
