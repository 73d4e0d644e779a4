#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The access-record store of logic module 6 as the record pages search it and the extraction fills it.
// Both records cross the module's interface by value; texts are UTF-8, times "yyyy-MM-dd hh:mm:ss".
namespace MeridLogic {

// One access record found, and also the search condition (QueryAccessRecord, QueryAccessRecordPage).
struct AccessRecord_t
{
    int32_t nQueryMode = 0;         // condition: 0 plain search, 1 department-filtered search or page request
    int64_t nDeviceID = 0;          // found: the controller
    int32_t nDoorNo = 0;            // found: the door's number on the controller
    bool bHasRecord = false;        // found: a video record is linked to it
    std::string strPicKey;          // found: what names its event picture
    std::string strTime;            // condition: range start; found: the record's time
    std::string strPicTime;         // found: the time its picture and linked record are kept under
    std::string strEndTime;         // condition: range end
    uint32_t nPersonID = 0;         // 0: any person / no person
    std::string strPersonName;      // condition: part of the name; empty any
    // found: the person's number as stored with the record (bPersonNumberKept). A row stored before numbers
    // were kept has none of its own: it gets the number later rows of its person code kept, if any, and
    // bCodeOnePerson tells whether every row of that code names one person.
    // condition (over the person and the card): the records stored with that number, and the rows stored
    // before numbers were kept whose person code is one of vecEarlierCodes; empty any.
    std::string strPersonNumber;
    bool bPersonNumberKept = false;
    bool bCodeOnePerson = false;
    std::vector<uint32_t> vecEarlierCodes;  // condition: see strPersonNumber
    std::string strCardNo;          // empty: any card
    std::string strDeviceName;      // condition: empty all controllers
    std::string strDoorName;        // condition: empty all doors
    uint32_t nOpenMethod = 0;       // verification method; condition 0 all
    uint32_t nInOut = 0;            // 1 in, 2 out; condition 0 both
    int32_t nEventClass = -1;       // condition: 0 all, 1 alarm, 2 normal, 3 abnormal
    int32_t nEventType = 0;         // event code; condition 0 all
    int32_t nCardType = -1;         // condition: the person's card type, -1 all
    // condition: only the records stored up to this record number (LastAccessRecord when the search was
    // made, so that its pages hold still while records arrive); -1 every record
    int64_t nLastRecord = -1;
};

// One record handed to SaveAccessRecords.
struct AccessSaveRec_t
{
    int64_t nChannelID = 0;         // the door (or alarm-input) channel; 0 when not known
    int64_t nDeviceID = 0;          // the controller the record comes from, also of a record of no channel
    int32_t nDoorNo = 0;
    int32_t nPersonID = 0;          // 0: no person
    std::string strCardNo;
    std::string strPicFile;         // the event picture's file name
    int32_t nReserved2 = 0;
    int32_t nEventType = 0;
    std::string strTime;
    std::string strTime2;           // the same time
    std::string strPersonName;
    std::string strPersonNumber;    // the person's number, kept with the record as the name is
    int32_t nOpenMethod = 0;        // -1 for log lines
    int32_t nInOut = 0;             // 1 in, 2 out; -1 for log lines
    int32_t nCardType = 0;          // the person's card type; 0 without person
    // what the controller named of the person as it named it (read card and person number); empty when it
    // named nobody. Card and person above are the holder's of the day; this stays what the controller said.
    std::string strReported;
};

} // namespace MeridLogic
