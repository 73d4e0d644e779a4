#include "sim/simsite.h"

#include <algorithm>

#include "sim/simintercomhistory.h"
#include "sim/simkeptpersons.h"

namespace Sim {

namespace {

void TakeOff(std::vector<SimCard>& cards, const std::string& personId, const std::string& cardNo)
{
    cards.erase(std::remove_if(cards.begin(), cards.end(),
                               [&](const SimCard& held) {
                                   return held.personId == personId || (!cardNo.empty() && held.cardNo == cardNo);
                               }),
                cards.end());
}

} // namespace

int Site::ReceiveIntercomCardRequest(const std::string& serialNumber, IntercomCardRequest request, const SimCard& card)
{
    std::lock_guard<std::shared_mutex> lock(m_mutex);
    DeviceRecord* device = FindLocked(serialNumber);
    if (!device || !device->online || !IsIntercomDoorStation(*device) || card.personId.empty())
        return 1;
    if (device->intercomCardAnswer == IntercomCardAnswer::Never)
        return -1;
    if (device->intercomCardAnswer == IntercomCardAnswer::Refuse)
        return 1;
    std::vector<SimCard>& cards = device->cards.Edit();
    const auto held = std::find_if(cards.begin(), cards.end(),
                                   [&](const SimCard& kept) { return kept.personId == card.personId; });
    if (request == IntercomCardRequest::Update && held == cards.end())
        return 3;
    // The station keeps its residents' cards across restarts, as a controller keeps its own.
    NotePersonsChangedLocked(*device);
    if (request == IntercomCardRequest::Delete) {
        TakeOff(cards, card.personId, std::string());
        return 0;
    }
    SimCard written = card;
    written.valid = true;
    if (request == IntercomCardRequest::Update && !card.cardNo.empty()) {
        // An update keeps the record's place and number on the station.
        written.recordNo = held->recordNo;
        written.personName = held->personName;
        cards.erase(std::remove_if(cards.begin(), cards.end(),
                                   [&](const SimCard& kept) {
                                       return kept.personId != card.personId && kept.cardNo == card.cardNo;
                                   }),
                    cards.end());
        *std::find_if(cards.begin(), cards.end(),
                      [&](const SimCard& kept) { return kept.personId == card.personId; }) = written;
        return 0;
    }
    if (!card.cardNo.empty() && (device->authority.nextRecordNo > INT32_MAX || cards.size() >= kControllerMostCards))
        return 1;   // full, or no record number left: the station refuses the card and keeps what it held
    TakeOff(cards, card.personId, card.cardNo);
    if (!card.cardNo.empty()) {
        written.recordNo = TakeRecordNo(device->authority);
        cards.push_back(written);
    }
    return 0;
}

std::vector<SimCard> Site::IntercomCards(const std::string& serialNumber) const
{
    std::lock_guard<std::shared_mutex> lock(m_mutex);
    const auto device = std::find_if(m_devices.begin(), m_devices.end(),
                                     [&](const DeviceRecord& d) { return d.serialNumber == serialNumber; });
    return device == m_devices.end() ? std::vector<SimCard>() : device->cards.All();
}

bool Site::SetIntercomCardAnswer(const std::string& serialNumber, IntercomCardAnswer answer)
{
    std::lock_guard<std::shared_mutex> lock(m_mutex);
    DeviceRecord* device = FindLocked(serialNumber);
    if (!device || !IsIntercomDoorStation(*device))
        return false;
    device->intercomCardAnswer = answer;
    return true;
}

} // namespace Sim
