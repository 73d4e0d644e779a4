#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <QByteArray>
#include <QString>

#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogicrecords.h"

namespace MeridLogic {

// The e-map register beside the device list ("Emap.xml"): every map with its parent, nodes, map file and
// picture, and the next map id. Kept with its last-good copy (StoreFile), so that a damaged register
// never costs the maps, nor, through the maps it no longer names, the device positions on them.
class EmapStore
{
public:
    // The id that says no id is left to give: new maps take ids below it, so that no id overflows.
    static constexpr int64_t kNoIdLeft = INT64_MAX;

    // False (and no map) unless the bytes are a whole register: well-formed, root "Emaps", every map id a
    // positive 64-bit number given once, every other number a 64-bit number. nextId is above every map id
    // and every parent id (kNoIdLeft when one of them is the last id).
    static bool Parse(const QByteArray& bytes, std::map<int64_t, EmapInfo_t>* maps, int64_t* nextId);
    static QByteArray Text(const std::map<int64_t, EmapInfo_t>& maps, int64_t nextId);
    // Reads the register at start, as StoreFile::Open does; setAside receives where a damaged file now lies.
    // A register that starts empty gives out ids above those the damaged file still shows.
    static DeviceListState Open(const QString& path, std::map<int64_t, EmapInfo_t>* maps, int64_t* nextId,
                                QString* setAside);
    // Writes the register whole and refreshes its last-good copy once it reads back.
    static bool Save(const QString& path, const std::map<int64_t, EmapInfo_t>& maps, int64_t nextId);
    // Above every map id (and stored next id) that can be made out in the bytes of a damaged register.
    static int64_t SalvagedNextId(const QByteArray& damaged);
    // Every map id (and stored next id) that can be made out in the bytes of a damaged register.
    static std::set<int64_t> SalvagedIds(const QByteArray& damaged);
    // The lowest id from 1 that no map holds, no map names as its parent and no id named holds; 0 when none
    // below kNoIdLeft is free.
    static int64_t LowestFreeId(const std::map<int64_t, EmapInfo_t>& maps, const std::set<int64_t>& named);
    // The operator's text for what Open did with a register that did not read; empty for Loaded.
    static QString StateText(DeviceListState state, const QString& setAside);
};

} // namespace MeridLogic
