// The rule buffer of an analysis channel's "VideoAnalyseRule" as the editors walk it: either the text a
// device answers (first byte odd: the rest is the text), read into a buffer the size the editors give it,
// or a descriptor and buffer as they arrive (first byte even: then the count and the length, 4 bytes each,
// little-endian, and the rest is the buffer). What is read is written back and read again: the entries
// must come back as they were.
#include <cstdlib>
#include <cstring>

#include "Device/civsdevicesdk.h"
#include "Records/ivsrulebuffer.h"
#include "fuzzenv.h"
#include "netsdk/ivsanalyserule.h"
#include "netsdk/ivsbufferregistry.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzEnv::Init(argc, argv);
    return 0;
}

namespace {

int32_t Int32At(const uint8_t* data)
{
    int32_t value = 0;
    std::memcpy(&value, data, sizeof value);
    return value;
}

void CheckRoundTrip(const QList<IvsStoredRule>& entries)
{
    QList<IvsRuleToWrite> toWrite;
    for (const IvsStoredRule& entry : entries) {
        entry.ToRecord();
        entry.SizeDiffers();
        toWrite.append(RuleToWrite(entry));
    }
    // Every entry goes back whole, flow-state rules among them: the pages that move those elsewhere leave
    // them out before they write.
    IvsAnalyseRule written;
    if (!WriteRuleBuffer(&written, toWrite))
        return;
    if (written.nRuleCount != entries.size())
        abort();
    const QList<IvsStoredRule> again = ReadRuleBuffer(written);
    IvsBufferRegistry::Free(written.buffer);
    if (again.size() != entries.size())
        abort();
    for (int i = 0; i < entries.size(); ++i) {
        if (again[i].nRuleType != entries[i].nRuleType || again[i].nStoredSize != entries[i].nStoredSize
            || again[i].stored != entries[i].stored)
            abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    IvsAnalyseRule rules;
    if (data[0] & 1) {
        static CIvsDeviceSdk sdk;
        rules.buffer = IvsBufferRegistry::Allocate(kIvsRuleBufferSmall);
        rules.nBufferLength = int32_t(kIvsRuleBufferSmall);
        const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), int(size - 1));
        if (sdk.ParseConfigText("VideoAnalyseRule", text, &rules, int(sizeof rules)))
            CheckRoundTrip(ReadRuleBuffer(rules));
    } else {
        if (size < 9)
            return 0;
        rules.nRuleCount = Int32At(data + 1);
        rules.nBufferLength = Int32At(data + 5);
        const size_t bytes = size - 9;
        rules.buffer = IvsBufferRegistry::Allocate(uint32_t(bytes));
        if (bytes > 0)
            std::memcpy(IvsBufferRegistry::Data(rules.buffer), data + 9, bytes);
        CheckRoundTrip(ReadRuleBuffer(rules));
    }
    IvsBufferRegistry::Free(rules.buffer);
    return 0;
}
