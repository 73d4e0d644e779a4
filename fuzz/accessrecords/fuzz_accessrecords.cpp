// What a controller reports of its past, as the access-record page draws it: card records, log lines of a
// first-chip controller and alarm records, each made a page record and then a stored one (the page's own
// converter), stored in the module's access-record store (AccessControl.db), and read back by the record
// search and its pages. The input gives the entries, field by field (FuzzedDataProvider). Every record stored
// is found again, with the values stored, by the full search, page by page, and by its card number.
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "ACS/ACSLogManager/accessrecordconverter.h"
#include "fuzzenv.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogic.h"

namespace {
MeridLogic::IAccessControl* g_access = nullptr;
MeridLogic::IDeviceManager* g_devices = nullptr;

std::string Text(FuzzedDataProvider& input)
{
    return input.ConsumeRandomLengthString(48);
}

// The fields both sides of the store hold alike.
struct Kept
{
    std::string card;
    std::string time;
    std::string person;
    int32_t doorNo = 0;
    int32_t eventType = 0;
    int32_t openMethod = 0;
    int32_t inOut = 0;
    bool operator==(const Kept& other) const
    {
        return card == other.card && time == other.time && person == other.person && doorNo == other.doorNo
            && eventType == other.eventType && openMethod == other.openMethod && inOut == other.inOut;
    }
};

Kept KeptOf(const MeridLogic::AccessSaveRec_t& saved)
{
    return {saved.strCardNo, saved.strTime, saved.strPersonName, saved.nDoorNo, saved.nEventType, saved.nOpenMethod,
            saved.nInOut};
}

Kept KeptOf(const MeridLogic::AccessRecord_t& found)
{
    return {found.strCardNo, found.strTime, found.strPersonName, found.nDoorNo, found.nEventType,
            int32_t(found.nOpenMethod), int32_t(found.nInOut)};
}

// Each record found once among those stored.
void CheckSame(const std::vector<MeridLogic::AccessRecord_t>& found, std::vector<Kept> stored)
{
    if (found.size() != stored.size())
        std::abort();
    for (const MeridLogic::AccessRecord_t& record : found) {
        bool matched = false;
        for (size_t i = 0; i < stored.size() && !matched; ++i) {
            if (stored[i] == KeptOf(record)) {
                stored.erase(stored.begin() + long(i));
                matched = true;
            }
        }
        if (!matched)
            std::abort();
    }
}

bool SameIgnoringAsciiCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // The records are moved into the local time of their own moment: a zone with an offset and daylight
    // saving, whatever zone the machine runs in.
    qputenv("TZ", "Europe/Berlin");
    tzset();
    FuzzEnv::Init(argc, argv);
    MeridLogic::MeridLogic* logic = MeridLogic::MeridLogic::Instance();
    logic->Init(nullptr, "key");
    g_devices = dynamic_cast<MeridLogic::IDeviceManager*>(logic->GetLogicMdl(1));
    g_access = dynamic_cast<MeridLogic::IAccessControl*>(logic->GetLogicMdl(6));
    if (!g_access)
        std::abort();
    g_access->SetDataPath(FuzzEnv::ConfigDir().toStdString(), std::string());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    ACSServices services;
    services.deviceManager = g_devices;
    services.accessControl = g_access;
    const AccessRecordConverter converter(services);
    const qint64 deviceId = input.ConsumeIntegral<qint64>();
    std::vector<MeridLogic::AccessSaveRec_t> records;
    while (input.remaining_bytes() > 0 && records.size() < 32) {
        const int kind = input.ConsumeIntegralInRange(0, 2);
        if (kind == 0) {
            MeridLogic::AccessCardRecEntry entry;
            entry.strCardNo = Text(input);
            entry.strUserID = Text(input);
            entry.nCardType = input.ConsumeIntegral<int32_t>();
            entry.nDoorNo = input.ConsumeIntegral<int32_t>();
            entry.nTimeMs = input.ConsumeIntegral<int64_t>();
            entry.bVerified = input.ConsumeBool();
            entry.nErrorCode = input.ConsumeIntegral<int32_t>();
            entry.nOpenMethod = input.ConsumeIntegral<int32_t>();
            entry.nReaderNo = input.ConsumeIntegral<int32_t>();
            entry.strPicPath = Text(input);
            qint64 localMs = 0;
            records.push_back(converter.SaveRecOfCard(AccessRecordConverter::CardRecOf(deviceId, entry, &localMs)));
        } else {
            AccessLogRec_t line;
            if (kind == 1) {
                MeridLogic::AccessLogEntry entry;
                entry.nTimeMs = input.ConsumeIntegral<int64_t>();
                entry.strText = Text(input);
                line = AccessRecordConverter::LogRecOf(deviceId, entry);
            } else {
                MeridLogic::AccessAlarmRecEntry entry;
                entry.strUserID = Text(input);
                entry.nChannel = input.ConsumeIntegral<int32_t>();
                entry.nTimeMs = input.ConsumeIntegral<int64_t>();
                entry.nAlarmType = input.ConsumeIntegral<int32_t>();
                if (!AccessRecordConverter::AlarmRecOf(deviceId, entry, &line))
                    continue;
            }
            MeridLogic::AccessSaveRec_t saved;
            if (converter.SaveRecOfLog(line, &saved))
                records.push_back(saved);
        }
    }
    std::vector<Kept> stored;
    if (g_access->SaveAccessRecords(&records) == 0) {
        for (const MeridLogic::AccessSaveRec_t& record : records)
            stored.push_back(KeptOf(record));
    }

    // Every time the search can be given, from the first to the last.
    MeridLogic::AccessRecord_t all;
    all.strTime = "";
    all.strEndTime = "\xff";
    int count = -1;
    std::vector<MeridLogic::AccessRecord_t> found;
    if (g_access->QueryAccessRecord(all, &count, -1, &found) != 0 || count != int(stored.size()))
        std::abort();
    CheckSame(found, stored);
    std::vector<MeridLogic::AccessRecord_t> paged;
    for (int page = 1; page <= int(stored.size()) / 3 + 1; ++page) {
        std::vector<MeridLogic::AccessRecord_t> onPage;
        if (g_access->QueryAccessRecordPage(3, page, all, &onPage) != 0 || onPage.size() > 3)
            std::abort();
        paged.insert(paged.end(), onPage.begin(), onPage.end());
    }
    CheckSame(paged, stored);
    if (!stored.empty() && !stored.front().card.empty()) {
        MeridLogic::AccessRecord_t byCard = all;
        byCard.strCardNo = stored.front().card;
        std::vector<Kept> withCard;
        for (const Kept& record : stored) {
            if (SameIgnoringAsciiCase(record.card, byCard.strCardNo))
                withCard.push_back(record);
        }
        found.clear();
        if (g_access->QueryAccessRecord(byCard, &count, -1, &found) != 0 || count != int(withCard.size()))
            std::abort();
        CheckSame(found, withCard);
    }
    FuzzEnv::ClearConfig();
    return 0;
}
