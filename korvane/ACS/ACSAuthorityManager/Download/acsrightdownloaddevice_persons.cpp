// The person phase of a device: the persons' card and password records, translated and sent a slice of
// whole persons at a time. A card record takes 45 KB, so a device's whole list at once would cost hundreds
// of megabytes, and many devices are served at once.
#include "ACS/ACSAuthorityManager/Download/acsrightdownloaddevice.h"

#include <algorithm>
#include <array>

#include "ACS/ACSAuthorityManager/Download/acsrightdownloaddevicelog.h"
#include "ACS/ACSAuthorityManager/doormask.h"

namespace {

constexpr std::ptrdiff_t kSliceItems = 64;

enum EntryKind
{
    kCardRemoval,
    kCardUpdate,
    kCardInsert,
    kPassword,
    kKinds
};

using PersonIt = std::vector<UserRightItem_t>::const_iterator;

// What the translation of [first, last) would queue on a face-photo controller, counted without translating
// it, when every person of the slice plainly gets a card: a card number, a card not lost and a door through
// a membership not removed. Such a person's card is written (inserted, or updated when the job knows its
// record) and no password goes to the controller. False, with nothing counted, when any person of the slice
// could be removed: the slice is then translated to find out.
bool CountPlainFaceSlice(const DeviceDownJob_t& job, PersonIt first, PersonIt last, std::array<int, kKinds>& entries)
{
    entries = {};
    if (job.nDownMode != DeviceDownJob_t::kFacePhotoMode)
        return false;
    QMap<uint32_t, bool> groupOpens;
    const auto opensADoor = [&](uint32_t group) {
        auto known = groupOpens.constFind(group);
        if (known == groupOpens.constEnd()) {
            const QString mask = DoorMask::FromStored(job.mapDoorGroupDoors.value(group));
            known = groupOpens.insert(group, mask.left(DoorMask::kDoors).contains(QLatin1Char('1')));
        }
        return known.value();
    };
    int32_t currentUser = 0;
    bool started = false;
    bool withDoor = false;
    const auto finishPerson = [&] {
        if (!started)
            return true;
        if (!withDoor)
            return false;
        int cardRecNo = -1;
        int passwordRecNo = -1;
        bool doorRight = false;
        job.GetDeviceRecNo(static_cast<uint32_t>(currentUser), cardRecNo, passwordRecNo, doorRight);
        ++entries[cardRecNo == -1 ? kCardInsert : kCardUpdate];
        return true;
    };
    for (PersonIt it = first; it != last; ++it) {
        const UserRightItem_t& item = *it;
        if (!job.HasDoorGroup(static_cast<uint32_t>(item.DoorGroupID)) || item.UserID == 0)
            continue;
        if (!started || item.UserID != currentUser) {
            if (!finishPerson()) {
                entries = {};
                return false;
            }
            // The person's first item makes the card, as in the translation.
            if (item.CardWithdrawn()) {
                entries = {};
                return false;
            }
            currentUser = item.UserID;
            started = true;
            withDoor = false;
        }
        if (!item.MembershipRemoved() && opensADoor(static_cast<uint32_t>(item.DoorGroupID)))
            withDoor = true;
    }
    if (!finishPerson()) {
        entries = {};
        return false;
    }
    return true;
}

} // namespace

void ACSRightDownloadDevice::DownGroupUser(DeviceDownJob_t& job, std::vector<UserRightItem_t>& persons)
{
    m_nHandled = 0;
    m_facePhotoSupport = -1;
    m_progressClock.invalidate();
    m_nDoorCount = job.nDoorCount;

    // A person's items stand together in the list; a slice never cuts through them.
    struct Slice
    {
        PersonIt first;
        PersonIt last;
        std::array<int, kKinds> entries;
    };
    std::vector<Slice> slices;
    for (PersonIt first = persons.cbegin(); first != persons.cend();) {
        PersonIt last = first + std::min(kSliceItems, persons.cend() - first);
        while (last != persons.cend() && (last - 1)->UserID == last->UserID)
            ++last;
        slices.push_back(Slice{first, last, {}});
        first = last;
    }

    if (slices.size() <= 1) {
        TranslateGroupUser(job, persons);
        m_nCardTotal = m_cardInserts.size() + m_cardUpdates.size() + m_cardRemovals.size();
        DownTranslatedRemoveCard();
        DownTranslatedUpdateCard();
        DownTranslatedAddCard();
        DownTranslatedAddPassword();
        DownTranslatedUpdatePassword();
        DownTranslatedRemovePassword();
    } else {
        // Each kind of card entry goes for the whole list before the next kind, as from one translation:
        // a card number that leaves one person (removed or changed) is free before another person's card
        // takes it. The removals are small and kept from the first sweep; the others are translated again.
        QList<RecordRemoveInfo_t*> removals;
        int cardTotal = 0;
        // The removals below are sent for this job even when no slice needed translating.
        TakeJob(job);
        for (Slice& slice : slices) {
            // A plain slice of a face-photo controller is counted, not translated: two hundred device streams
            // translating their whole lists at once kept the controllers waiting for their first card.
            if (CountPlainFaceSlice(job, slice.first, slice.last, slice.entries)) {
                cardTotal += slice.entries[kCardUpdate] + slice.entries[kCardInsert];
                continue;
            }
            TranslateGroupUser(job, slice.first, slice.last);
            slice.entries = {m_cardRemovals.size(), m_cardUpdates.size(), m_cardInserts.size(),
                             m_passwordInserts.size() + m_passwordUpdates.size() + m_passwordRemovals.size()};
            cardTotal += m_cardRemovals.size() + m_cardUpdates.size() + m_cardInserts.size();
            removals.append(m_cardRemovals);
            m_cardRemovals.clear();
        }
        ClearEntryLists();
        m_nCardTotal = cardTotal;

        m_cardRemovals = removals;
        DownTranslatedRemoveCard();

        const auto sweep = [&](EntryKind kind) {
            for (const Slice& slice : slices) {
                if (slice.entries[kind] == 0)
                    continue;
                if (LoginHandle() == 0)
                    return;
                TranslateGroupUser(job, slice.first, slice.last);
                qDeleteAll(m_cardRemovals);
                m_cardRemovals.clear();
                if (kind == kCardUpdate) {
                    DownTranslatedUpdateCard();
                } else if (kind == kCardInsert) {
                    DownTranslatedAddCard();
                } else {
                    // Passwords belong to their persons alone: their three kinds may go a slice at a time.
                    DownTranslatedAddPassword();
                    DownTranslatedUpdatePassword();
                    DownTranslatedRemovePassword();
                }
            }
        };
        sweep(kCardUpdate);
        sweep(kCardInsert);
        sweep(kPassword);
    }
    DOWNLOAD_DEVICE_LOG(2, "DownGroupUser", "Device name:%s,DownGroupUser finshed.",
                        m_strDeviceName.toLocal8Bit().constData());
}
