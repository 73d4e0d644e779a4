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

// Everything a reset puts back.
struct InstrumentState
{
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

struct Instrument : InstrumentState
{
    std::mutex mutex;
};

// Built on first use, so nothing runs before main.
Instrument& Sim()
{
    static Instrument instrument;
    return instrument;
}

// Runs f on the instrument under its lock and gives back what f gives.
template <typename F>
auto Locked(F&& f)
{
    Instrument& s = Sim();
    std::lock_guard<std::mutex> lock(s.mutex);
    return f(s);
}

// A library function: noted in the call log, run under the lock.
template <typename F>
int Command(const char* function, F&& f)
{
    return Locked([&](Instrument& s) {
        s.Note(function);
        return f(s);
    });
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
    return Command("SetTimeOutValue", [&](Instrument& s) {
        s.timeOut = milliseconds;
        return 1;
    });
}

int CmdReadParaTable(uint8_t* table, uint16_t* status)
{
    return Command("CmdReadParaTable", [&](Instrument& s) {
        if (!s.attached || !table)
            return 0;
        std::memset(table, 0, kParaTableBytes);
        PutWord(table, kParaTableAddressOffset, s.address);
        PutWord(table, kParaTablePasswordOffset, s.password);
        SetStatus(status, kStatusOk);
        return 1;
    });
}

int CmdSetDeviceAddress(uint32_t address, uint16_t* status)
{
    return Command("CmdSetDeviceAddress", [&](Instrument& s) {
        if (!s.attached)
            return 0;
        s.address = address;
        SetStatus(status, kStatusOk);
        return 1;
    });
}

int CmdSetPsw(uint32_t password, uint16_t* status)
{
    return Command("CmdSetPsw", [&](Instrument& s) {
        if (!s.attached)
            return 0;
        s.password = password;
        SetStatus(status, kStatusOk);
        return 1;
    });
}

int ConfigCommParameterUDisk(uint32_t address, uint32_t password)
{
    return Command("ConfigCommParameterUDisk", [&](Instrument& s) {
        const bool addressMatches = s.address == kAnyAddress || s.address == address;
        s.open = s.attached && addressMatches && s.password == password;
        return s.open ? 1 : 0;
    });
}

int CmdDelChar(uint16_t entry, uint16_t* status)
{
    return Command("CmdDelChar", [&](Instrument& s) {
        if (!s.open)
            return 0;
        if (entry == 1)
            s.entry1.clear();
        s.fingerLying = false;
        s.imageTaken = false;
        SetStatus(status, kStatusOk);
        return 1;
    });
}

int CmdGetRedressImage(int /*mode*/, uint16_t* status)
{
    return Command("CmdGetRedressImage", [&](Instrument& s) {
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
    });
}

int CmdUpLoadRedressImage(int /*mode*/)
{
    return Command("CmdUpLoadRedressImage", [&](Instrument& s) {
        return s.open && s.imageTaken && !s.refuseUpload ? 1 : 0;
    });
}

int CmdGenChar(uint32_t buffer, uint16_t* status)
{
    return Command("CmdGenChar", [&](Instrument& s) {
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
    });
}

int CmdMergeChar(uint16_t* first, uint16_t* second)
{
    return Command("CmdMergeChar", [&](Instrument& s) {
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
    });
}

int CmdStoreChar(uint16_t entry, uint16_t* position, uint16_t* first, uint16_t* second)
{
    return Command("CmdStoreChar", [&](Instrument& s) {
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
    });
}

int CmdReadCharDirect_xAlg(uint32_t entry, uint8_t* buffer, uint16_t* status)
{
    return Command("CmdReadCharDirect_xAlg", [&](Instrument& s) {
        if (!s.open || !buffer || entry != 1 || s.entry1.empty()) {
            SetStatus(status, kStatusNoTemplate);
            return 0;
        }
        std::memcpy(buffer, s.entry1.data(), s.entry1.size());
        SetStatus(status, kStatusOk);
        return 1;
    });
}

void SimReset()
{
    Locked([](Instrument& s) { static_cast<InstrumentState&>(s) = InstrumentState(); });
}

void SimAttach(bool attached)
{
    Locked([&](Instrument& s) {
        s.attached = attached;
        if (!attached)
            s.open = false;
    });
}

void SimSetParaTableWords(uint32_t address, uint32_t password)
{
    Locked([&](Instrument& s) {
        s.address = address;
        s.password = password;
    });
}

uint32_t SimAddressWord()
{
    return Locked([&](Instrument& s) { return s.address; });
}

uint32_t SimPasswordWord()
{
    return Locked([&](Instrument& s) { return s.password; });
}

bool SimIsOpen()
{
    return Locked([&](Instrument& s) { return s.open; });
}

uint16_t SimTimeOutValue()
{
    return Locked([&](Instrument& s) { return s.timeOut; });
}

void SimSetFinger(uint32_t seed)
{
    Locked([&](Instrument& s) { s.finger = seed; });
}

void SimScriptImages(const std::vector<uint16_t>& statuses)
{
    Locked([&](Instrument& s) {
        s.script.erase(s.script.begin(), s.script.begin() + long(s.scriptNext));
        s.scriptNext = 0;
        s.script.insert(s.script.end(), statuses.begin(), statuses.end());
    });
}

void SimRefuseUpload(bool refuse)
{
    Locked([&](Instrument& s) { s.refuseUpload = refuse; });
}

void SimRefuseFeature(bool refuse)
{
    Locked([&](Instrument& s) { s.refuseFeature = refuse; });
}

void SimSetMergeFirstOutput(uint16_t first)
{
    Locked([&](Instrument& s) { s.mergeFirstOutput = first; });
}

void SimRefuseStore(bool refuse)
{
    Locked([&](Instrument& s) { s.refuseStore = refuse; });
}

bool SimEntryHoldsTemplate(uint16_t entry)
{
    return Locked([&](Instrument& s) { return entry == 1 && !s.entry1.empty(); });
}

std::vector<std::string> SimCallLog()
{
    return Locked([&](Instrument& s) { return s.calls; });
}

void SimClearCallLog()
{
    Locked([&](Instrument& s) { s.calls.clear(); });
}

} // namespace Hexnet
