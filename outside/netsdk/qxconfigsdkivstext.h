#pragma once

#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include "netsdk/ivsrecordbase.h"

// Pieces of the analysis texts shared by the record files (formats in qxconfigsdk.h). Readers return false
// for a value of the wrong shape or a list over its capacity; "Put" and "Read" leave a field alone when
// the key is missing.
namespace CfgSdkIvs {

// {"result":true,"params":{"<member>":<inner>},"id":1}, params first.
QByteArray Wrap(const char* member, const QJsonObject& inner);
// The object params.<member> of a text; false when the text is not such a reply.
bool Unwrap(const char* text, const char* member, QJsonObject* inner);
// Copies a text into a buffer with its terminating zero; false when it does not fit.
bool CopyOut(const QByteArray& text, char* buffer, uint32_t bufferSize);

// A zero-terminated local 8-bit field of n bytes, up to its first zero.
QString FieldText(const char* field, size_t n);
template <size_t N>
QString FieldText(const char (&field)[N])
{
    return FieldText(field, N);
}
// Writes the text of key into the field, cut at a character boundary to leave room for the terminating
// zero (or, with fillWhole, to fill all n bytes); the rest of the field is zeroed.
bool PutText(const QJsonObject& object, const char* key, char* field, size_t n, bool fillWhole = false);
template <size_t N>
bool PutText(const QJsonObject& object, const char* key, char (&field)[N], bool fillWhole = false)
{
    return PutText(object, key, field, N, fillWhole);
}

// Numbers by key; false when the key holds something that is not a number.
bool ReadInt(const QJsonObject& object, const char* key, int32_t* field);
bool ReadUInt(const QJsonObject& object, const char* key, uint32_t* field);
bool ReadByte(const QJsonObject& object, const char* key, uint8_t* field);
bool ReadShort(const QJsonObject& object, const char* key, uint16_t* field);
bool ReadFloat(const QJsonObject& object, const char* key, float* field);
bool ReadDouble(const QJsonObject& object, const char* key, double* field);

// A count field read from a record before packing: within 0..capacity.
inline bool CountFits(int32_t count, int capacity)
{
    return count >= 0 && count <= capacity;
}

// Points [[x,y],...] of a shape with room for capacity points.
QJsonArray PointsJson(const IvsPoint* points, int32_t count);
bool ReadPoints(const QJsonObject& object, const char* key, IvsPoint* points, int capacity, int32_t* count);

// A list of ints [a,b,...] into exactly n fields (periods, dome positions).
QJsonArray IntsJson(const int32_t* values, int n);
bool ReadInts(const QJsonObject& object, const char* key, int32_t* values, int n);

// A week of time sections: 7 days of 10 sections.
QJsonArray WeekJson(const IvsWeekSections& week);
bool ReadWeek(const QJsonObject& object, const char* key, IvsWeekSections* week);

// A raw block as its non-zero runs [[offset,"base64"],...]; reading zeroes the block first.
QJsonArray RunsJson(const void* block, size_t size);
bool ReadRuns(const QJsonObject& object, const char* key, void* block, size_t size);

// A raw block of fixed size as one base64 text.
QString BlobText(const void* block, size_t size);
bool ReadBlob(const QJsonObject& object, const char* key, void* block, size_t size);

// Texts of a list [ "a", "b" ] into char[count][width] fields with a count field.
QJsonArray NamesJson(const char* names, int width, int32_t count);
bool ReadNames(const QJsonObject& object, const char* key, char* names, int width, int capacity, int32_t* count);

// A registry list's entries: the buffer's bytes for count entries of entrySize, or null when the buffer is
// missing or too small.
char* ListEntries(const IvsListRef& list, int32_t count, size_t entrySize);

// Reads a list of a registry buffer: within its capacity, into its buffer; sets the entries filled.
template <typename Entry, typename ReadOne>
bool ReadList(const QJsonObject& in, const char* key, IvsListRef* list, ReadOne readOne)
{
    const QJsonValue value = in.value(QLatin1String(key));
    if (value.isUndefined())
        return true;
    const QJsonArray items = value.toArray();
    if (!value.isArray() || items.size() > list->nCapacity)
        return false;
    auto* entries = reinterpret_cast<Entry*>(ListEntries(*list, items.size(), sizeof(Entry)));
    if (!items.isEmpty() && !entries)
        return false;
    for (int i = 0; i < items.size(); ++i)
        if (!items.at(i).isObject() || !readOne(items.at(i).toObject(), &entries[i]))
            return false;
    list->nFilled = items.size();
    return true;
}

// Writes count entries of a registry list (count within 0..capacity, the buffer big enough).
template <typename Entry, typename WriteOne>
bool WriteList(const IvsListRef& list, int32_t count, int capacity, WriteOne writeOne, QJsonArray* out)
{
    if (!CountFits(count, capacity))
        return false;
    const auto* entries = reinterpret_cast<const Entry*>(ListEntries(list, count, sizeof(Entry)));
    if (count > 0 && !entries)
        return false;
    for (int i = 0; i < count; ++i) {
        QJsonObject item;
        if (!writeOne(entries[i], &item))
            return false;
        out->append(item);
    }
    return true;
}

} // namespace CfgSdkIvs
