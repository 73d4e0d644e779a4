#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Nexa {

class IRenderComponent;
class IStreamDataSink;
struct LocalPictureInfo_t;
struct LocalPictureQuery_t;
struct LocalRecordInfo_t;
struct AlarmRecordInfo;
struct LocalRecordQuery_t;

// A picture handed to IPicAccessListener::OnCaptureResult, valid only during that call.
struct PicCaptureResult_t
{
    int32_t nRequestId = 0;
    int32_t nFormat = 1;       // 0 BMP, 1 JPEG, 2 TIFF
    int32_t nSize = 0;         // bytes of the picture
    const char* pData = nullptr;
};

// The record of one picture in the local picture store: 1920 bytes, little-endian, texts UTF-8 and
// NUL-terminated. The store, the continuous capture and the playback pages hand it on byte for byte.
struct PictureFileInfo_t
{
    int32_t nFormat = 1;           // 0 BMP, 1 JPEG, 2 TIFF
    int32_t nPictureId = 0;
    int32_t nSize = 0;             // bytes of the file
    int32_t nReserved0 = 0;
    int64_t nCaptureTime = 0;      // seconds since 1970
    int32_t nFlag = 1;
    char szFolder[256] = {};       // folder of the file, "\\" separators
    char szFileName[512] = {};     // name and extension
    char szText0[32] = {};
    char szDeviceId[32] = {};
    char szChannelId[32] = {};
    char szReason[256] = {};
    char szRemark[256] = {};
    char szDeviceName[256] = {};
    char szChannelName[256] = {};
    int32_t nReserved1 = 0;
};
static_assert(sizeof(PictureFileInfo_t) == 1920, "a picture record is 1920 bytes");
static_assert(offsetof(PictureFileInfo_t, nSize) == 8, "picture record layout");
static_assert(offsetof(PictureFileInfo_t, nCaptureTime) == 16, "picture record layout");
static_assert(offsetof(PictureFileInfo_t, nFlag) == 24, "picture record layout");
static_assert(offsetof(PictureFileInfo_t, szFolder) == 28, "picture record layout");
static_assert(offsetof(PictureFileInfo_t, szFileName) == 284, "picture record layout");
static_assert(offsetof(PictureFileInfo_t, szText0) == 796, "picture record layout");
static_assert(offsetof(PictureFileInfo_t, szDeviceId) == 828, "picture record layout");
static_assert(offsetof(PictureFileInfo_t, szChannelId) == 860, "picture record layout");
static_assert(offsetof(PictureFileInfo_t, szReason) == 892, "picture record layout");
static_assert(offsetof(PictureFileInfo_t, szRemark) == 1148, "picture record layout");
static_assert(offsetof(PictureFileInfo_t, szDeviceName) == 1404, "picture record layout");
static_assert(offsetof(PictureFileInfo_t, szChannelName) == 1660, "picture record layout");
static_assert(offsetof(PictureFileInfo_t, nReserved1) == 1916, "picture record layout");
// A continuous capture reports the pictures it stored in the same record.
typedef PictureFileInfo_t PicCaptureInfo_t;
// The playback pages call the same record a picture record.
typedef PictureFileInfo_t PictureRecord;

// Reports of the picture-access component, on its own thread.
class IPicAccessListener
{
public:
    virtual ~IPicAccessListener() = default;
    // A single capture: the picture, encoded in the format asked for; nSize 0 when the port had none.
    virtual int OnCaptureResult(int requestId, const PicCaptureResult_t* result) = 0;
    // A continuous capture ended: failed non-zero when no picture could be stored, else the stored files.
    virtual int OnMultiCaptureResult(int requestId, int failed, const std::vector<PicCaptureInfo_t>& pictures) = 0;
    virtual int OnPictureNotify(int requestId, int kind) = 0;
};

// The picture and record database handler shared by the picture-access and record-access components.
class IDBHandler
{
public:
    virtual int GetUserCount() const = 0;

protected:
    virtual ~IDBHandler() = default;
};

class CPicRecHandlerInstance
{
public:
    // The handler, made on the first call; the same one until UninitDBHandler.
    static IDBHandler* InitDBHandler();
    // Ends the handler, and with it a picture-access component still made over it.
    static void UninitDBHandler();
    static bool HasDBHandler();
};

// Picture access: snapshots and picture records.
// The name of a new picture file: "<base><extension>", or when a file of the folder has it already (a
// picture of the same channel taken the same second) "<base>_<n><extension>" with the lowest free n from 1,
// so that no picture replaces another. Texts UTF-8.
std::string FreePictureName(const std::string& folder, const std::string& base, const std::string& extension);

class IPicAccessComponent
{
public:
    // The render component the pictures are taken from and the local resource folder (local 8-bit code
    // page), created when missing. 0 ready; -1 without a render component or folder.
    virtual int Init(IRenderComponent* render, const char* resourceFolder, int flag) = 0;
    virtual int UnInit() = 0;
    virtual bool IsInitialised() const = 0;
    virtual IRenderComponent* GetRenderComponent() const = 0;
    virtual std::string GetResourceFolder() const = 0;

    // A picture of what the render port shows now, encoded in format (0 BMP, 1 JPEG, 2 TIFF), reported
    // to listener on the component's thread. The request id (0 or more); -1 when not initialised, without a
    // listener or for a port that shows no picture.
    virtual int CapturePicture(IPicAccessListener* listener, int port, int format) = 0;
    // The folder continuous captures store their files in (UTF-8, "\\" or "/" separators), created when
    // missing. 0; -1 when it cannot be made.
    virtual int SetCaptureDirectory(const char* folder) = 0;
    virtual std::string GetCaptureDirectory() const = 0;
    // Stores ContinuousCaptureCount pictures of the port, one every ContinuousCaptureIntervalMs, in the
    // capture folder (each also entered in the local picture store), named "<device>_<channel>_<main|sub>_<yyyyMMddhhmmss>_@<device id>" (a number added
    // when taken the same second), and reports them in one OnMultiCaptureResult. The request id (0 or
    // more); -1 when not initialised, without a listener or a capture folder, or for a port without a picture.
    virtual int StartContinuousCapture(IPicAccessListener* listener, int port, int format, const char* text0,
                                       const char* deviceIdText, const char* channelId, const char* deviceName,
                                       const char* channelName, int mainStream) = 0;
    // Writes bytes as folder/fileName plus the format's extension (".bmp", ".jpg", ".tiff"), whole.
    // 0; -1 for bad arguments; -2 when the folder cannot be made; -3 when the disk refuses the file (full,
    // or not writable): the folder is then as it was.
    virtual int SavePicture(const char* data, int size, int format, const char* folder, const char* fileName,
                            int flag) = 0;
    // Enters a stored picture in the local picture store (the bytes, when given, are not kept: the file
    // holds them). The store is the file "LocalPicture.db" in the resource folder (in the configuration
    // folder before Init) and outlives the process. The record's id (0 or more); -1 without a record or a
    // file name, or when the store cannot be written.
    virtual int AddPictureRecord(const char* data, int size, const PictureFileInfo_t* record) = 0;
    // The store's records, oldest first.
    virtual std::vector<PictureFileInfo_t> GetPictureRecords() const = 0;
    // Fills out (emptied first) with the stored pictures of the query's channels taken in its span, keyed
    // 0, 1, 2 ... oldest first (imagiolocalfiles.h). 0; -1 for null arguments.
    virtual int QueryPicture(const LocalPictureQuery_t* query, std::map<int, LocalPictureInfo_t>* out) = 0;
    // A device is gone. With deleteFiles its pictures leave the store and paths gets their files (UTF-8,
    // appended), for the caller to delete; without, the store keeps them (the operator keeps the files and
    // still finds them). 0; -1 for a null list or a store that cannot be changed (nothing removed).
    virtual int DeletePictureByDevice(int64_t deviceId, bool deleteFiles, std::vector<std::string>* paths) = 0;

    static const int ContinuousCaptureCount = 3;
    static const int ContinuousCaptureIntervalMs = 1000;

protected:
    virtual ~IPicAccessComponent() = default;
};

class CPicAccessImp
{
public:
    // The one picture-access component over the handler, made on the first call. It is never deleted by
    // the caller: DestoryPicAccessComponent (or UninitDBHandler) ends it.
    static IPicAccessComponent* CreatePicAccessComponent(IDBHandler* handler);
    static void DestoryPicAccessComponent();
};

// What IRecordAccessListen is told about a record.
struct RecordNotifyInfo_t
{
    int32_t nRecordHandle = 0;
    int32_t nStreamType = 0;
    int64_t lSession = -1;
    int32_t nFailed = 0;          // non-zero: the record failed (its file cannot be written); 0: it ended
    int32_t nReserved = 0;
    char szFilePath[512] = {};    // the record's current file (UTF-8), empty before its first picture
};
static_assert(offsetof(RecordNotifyInfo_t, nFailed) == 16, "the failure field is at byte 16");

// Reports of the record-access component about the records of the listener's owner, on the record's own
// thread.
class IRecordAccessListen
{
public:
    virtual ~IRecordAccessListen() = default;
    virtual int OnRecordNotify(int recordHandle, const RecordNotifyInfo_t* info) = 0;
    // The record stopped by itself: its stream ended (nFailed 0) or its file failed (nFailed 1). The
    // record's handle stays valid until StopRecord.
    virtual int OnRecordFailed(int recordHandle, const RecordNotifyInfo_t* info) = 0;
};

// Record access: local recordings.
class IRecordAccessComponent
{
public:
    // The local resource folder (local 8-bit code page), created when missing. 0 ready; -1 otherwise.
    virtual int Init(const char* resourceFolder, int flag) = 0;
    virtual int UnInit() = 0;
    virtual bool IsInitialised() const = 0;
    virtual std::string GetResourceFolder() const = 0;
    // Longest local record file, as the settings hold it. 0.
    virtual int SetMaxRecordTime(int value) = 0;
    virtual int GetMaxRecordTime() const = 0;

    // Reports of records started with owner go to the listeners added with that owner. 0; -1 for null.
    virtual int AddListener(IRecordAccessListen* listener, void* owner) = 0;
    // Returns after a report to the listener in progress has finished (unless called from inside it).
    virtual int RemoveListener(IRecordAccessListen* listener) = 0;
    // The sink a record's stream session hands its pictures to (GetStream's sink; this component is the
    // sink's owner).
    virtual IStreamDataSink* GetRecordDir() = 0;
    // The same sink, under the name the alarm recording asks for it by.
    IStreamDataSink* GetDataSink() { return GetRecordDir(); }
    // Records the pictures of session (a session whose pictures go to GetRecordDir) into ".vrx" files in
    // folder (UTF-8, "\\" or "/" separators; created when missing): the first file starts with the next
    // picture, a new one after each SetMaxRecordTime minutes. channelId is "<device id>$1$0$<channel>".
    // The record handle (1 or more); -1 when not initialised, for a negative session, an identifier of
    // another form, an empty folder, a folder of over MaxRecordFolderLength characters (a trailing separator
    // not counted), or a folder that cannot be made.
    virtual int StartRecord(long session, const char* channelId, int streamType, const char* folder,
                            const char* deviceName, const char* channelName, void* owner, int flag) = 0;
    // A record made for an alarm: as StartRecord, tagged with the alarm that asked for it (its type, its time
    // in seconds since 1970 and its channel text, UTF-8); its pictures are written once EnableRecord switched it
    // on. When the record is stopped, each of its files is entered as a local recording of that alarm and of
    // every alarm added with SetRecordInfo (QueryAlarmRecord lists them, also after a restart). The record
    // handle (1 or more); 0 when no record was started (the reasons of StartRecord, or a null alarm text).
    virtual int StartAlarmRecord(long session, const char* channelId, int streamType, int alarmType,
                                 int64_t alarmTime, const char* alarmChannelText, const char* folder,
                                 const char* deviceName, const char* channelName, void* owner, int flag) = 0;
    // Switches the writing of an alarm record's pictures on or off. 0 while the record goes on; -1 for an
    // unknown handle, a record that is not an alarm record, or one that failed or ended.
    virtual int EnableRecord(int handle, bool enable) = 0;
    // One more alarm the record was made for (type, channel text, time as StartAlarmRecord takes them). 0; -1
    // for an unknown handle, a record that is not an alarm record or a null text.
    virtual int SetRecordInfo(int handle, int alarmType, const char* alarmChannelText, int64_t alarmTime) = 0;
    // 0 while the record runs (also while it waits for its first picture); -1 for a record that failed or
    // ended, or an unknown handle.
    virtual int GetRecordState(int handle) = 0;
    // Ends the record's file and gives its path (UTF-8, "/" separators; empty when no picture was
    // written). 0; -1 unknown handle (the path is emptied).
    virtual int StopRecordEx(int handle, std::string* filePath) = 0;
    // Ends the record and forgets the handle. 0; -1 unknown handle.
    virtual int StopRecord(int handle) = 0;

    // The local record files the component keeps: every file its records finished, and those entered with
    // AddRecordFile. Fills out (emptied first) with the files of the query's channels that start after its
    // begin and no later than its end, keyed by their record id (imagiolocalfiles.h). 0; -1 for null
    // arguments or while the test switch makes queries fail.
    virtual int QueryRecord(const LocalRecordQuery_t* query, std::map<int, LocalRecordInfo_t>* out) = 0;
    // Enters a record file kept elsewhere (an earlier run's, an imported one). Its record id (0 or more);
    // -1 without a record or a file name.
    virtual int AddRecordFile(const LocalRecordInfo_t* record) = 0;

    // The local recordings made for one alarm: those entered with AddAlarmRecord for exactly that alarm time
    // (seconds since 1970, UTC), alarm type and channel text (UTF-8), in the order they were entered. out is
    // emptied first. 0; -1 for null arguments or while the test switch makes queries fail.
    virtual int QueryAlarmRecord(uint32_t alarmTime, int alarmType, const char* channelText,
                                 std::vector<AlarmRecordInfo>* out) = 0;
    // Enters a local recording made for an alarm (time, type and channel text as QueryAlarmRecord takes
    // them). Its record id (0 or more, also written into the kept copy); -1 without a record, a file name or
    // a channel text.
    virtual int AddAlarmRecord(const AlarmRecordInfo* record, uint32_t alarmTime, int alarmType,
                               const char* channelText) = 0;
    // A device is gone. With deleteFiles the local and alarm recordings of its channels leave the store and
    // paths gets their files (UTF-8, each once, appended), for the caller to delete; without, the store keeps
    // them. 0; -1 for a null list or a store that cannot be changed (nothing removed).
    virtual int DeleteRecordByDevice(int64_t deviceId, bool deleteFiles, std::vector<std::string>* paths) = 0;

    // Opens a file for writing (created, or emptied when it exists) in folder (UTF-8, "\\" or "/"
    // separators; created when missing): the caller writes with fwrite and closes with fclose. Null when not
    // initialised, for an empty folder or file name, a file name that holds a separator or is "." or "..",
    // or when the folder cannot be made or the file cannot be opened.
    virtual FILE* OpenWriteFile(const char* folder, const char* fileName) = 0;

    static const int MaxRecordFolderLength = 250;

protected:
    virtual ~IRecordAccessComponent() = default;
};

class CRecordAccessComponentImp;

class CRecordAccessInstance
{
public:
    CRecordAccessInstance();
    virtual ~CRecordAccessInstance();
    // The component of this instance over the handler, owned by the instance; null without a handler or
    // while the test switch is set.
    IRecordAccessComponent* CreateRecordAccessComponent(IDBHandler* handler);

    // Tests: while set, CreateRecordAccessComponent makes no component.
    static void SetFailForTest(bool fail);
    // Tests: how the records of every component fail: 0 they do not, 1 StartRecord refuses, 2 a started
    // record is not running, 3 the record's file fails at its first picture (OnRecordFailed, nFailed 1).
    static void SetRecordFailureForTest(int mode);
    // Tests: while set, QueryRecord of every component refuses (-1).
    static void SetQueryFailForTest(bool fail);

private:
    std::unique_ptr<CRecordAccessComponentImp> m_component;
};

} // namespace Nexa
