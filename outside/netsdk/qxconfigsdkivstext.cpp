#include "netsdk/qxconfigsdkivstext.h"

#include <cmath>
#include <cstring>
#include <limits>

#include <QJsonDocument>

namespace CfgSdkIvs {

namespace {

// Zero gaps shorter than this join two runs: fewer, slightly longer runs.
constexpr size_t kRunJoinGap = 8;

bool ReadNumber(const QJsonObject& object, const char* key, double low, double high, double* out)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined())
        return false;
    double number = 0;
    if (value.isBool())
        number = value.toBool() ? 1 : 0;
    else if (value.isDouble())
        number = value.toDouble();
    else
        return false;
    if (!(number >= low && number <= high) || std::floor(number) != number)
        return false;
    *out = number;
    return true;
}

template <typename T>
bool ReadIntegral(const QJsonObject& object, const char* key, T* field)
{
    if (!object.contains(QLatin1String(key)))
        return true;
    double number = 0;
    if (!ReadNumber(object, key, double(std::numeric_limits<T>::min()), double(std::numeric_limits<T>::max()),
                    &number))
        return false;
    *field = static_cast<T>(number);
    return true;
}

bool IntOf(const QJsonValue& value, int32_t* out)
{
    if (!value.isDouble())
        return false;
    const double number = value.toDouble();
    if (!(number >= -2147483648.0 && number <= 2147483647.0) || std::floor(number) != number)
        return false;
    *out = static_cast<int32_t>(number);
    return true;
}

} // namespace

QByteArray Wrap(const char* member, const QJsonObject& inner)
{
    QByteArray text = QByteArrayLiteral("{\"result\":true,\"params\":{\"");
    text += member;
    text += "\":";
    text += QJsonDocument(inner).toJson(QJsonDocument::Compact);
    text += "},\"id\":1}";
    return text;
}

bool Unwrap(const char* text, const char* member, QJsonObject* inner)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(text), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    const QJsonValue params = document.object().value(QStringLiteral("params"));
    if (!params.isObject())
        return false;
    const QJsonValue value = params.toObject().value(QLatin1String(member));
    if (!value.isObject())
        return false;
    *inner = value.toObject();
    return true;
}

bool CopyOut(const QByteArray& text, char* buffer, uint32_t bufferSize)
{
    if (text.isEmpty() || static_cast<uint32_t>(text.size()) >= bufferSize)
        return false;
    std::memcpy(buffer, text.constData(), static_cast<size_t>(text.size()) + 1);
    return true;
}

QString FieldText(const char* field, size_t n)
{
    return QString::fromLocal8Bit(field, static_cast<int>(strnlen(field, n)));
}

bool PutText(const QJsonObject& object, const char* key, char* field, size_t n, bool fillWhole)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined())
        return true;
    if (!value.isString())
        return false;
    const QByteArray bytes = value.toString().toLocal8Bit();
    size_t length = static_cast<size_t>(bytes.size());
    const size_t room = fillWhole ? n : n - 1;
    if (length > room) {
        // Never leave half a character: step back over continuation bytes.
        length = room;
        while (length > 0 && (static_cast<unsigned char>(bytes[static_cast<int>(length)]) & 0xC0) == 0x80)
            --length;
    }
    std::memset(field, 0, n);
    std::memcpy(field, bytes.constData(), length);
    return true;
}

bool ReadInt(const QJsonObject& object, const char* key, int32_t* field)
{
    return ReadIntegral(object, key, field);
}

bool ReadUInt(const QJsonObject& object, const char* key, uint32_t* field)
{
    return ReadIntegral(object, key, field);
}

bool ReadByte(const QJsonObject& object, const char* key, uint8_t* field)
{
    return ReadIntegral(object, key, field);
}

bool ReadShort(const QJsonObject& object, const char* key, uint16_t* field)
{
    return ReadIntegral(object, key, field);
}

bool ReadDouble(const QJsonObject& object, const char* key, double* field)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined())
        return true;
    if (!value.isDouble())
        return false;
    *field = value.toDouble();
    return true;
}

bool ReadFloat(const QJsonObject& object, const char* key, float* field)
{
    double number = *field;
    if (!ReadDouble(object, key, &number))
        return false;
    *field = static_cast<float>(number);
    return true;
}

QJsonArray PointsJson(const IvsPoint* points, int32_t count)
{
    QJsonArray list;
    for (int32_t i = 0; i < count; ++i)
        list.append(QJsonArray{points[i].nX, points[i].nY});
    return list;
}

bool ReadPoints(const QJsonObject& object, const char* key, IvsPoint* points, int capacity, int32_t* count)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined())
        return true;
    if (!value.isArray())
        return false;
    const QJsonArray list = value.toArray();
    if (list.size() > capacity)
        return false;
    for (int i = 0; i < list.size(); ++i) {
        const QJsonArray point = list.at(i).toArray();
        if (point.size() != 2 || !IntOf(point.at(0), &points[i].nX) || !IntOf(point.at(1), &points[i].nY))
            return false;
    }
    *count = list.size();
    return true;
}

QJsonArray IntsJson(const int32_t* values, int n)
{
    QJsonArray list;
    for (int i = 0; i < n; ++i)
        list.append(values[i]);
    return list;
}

bool ReadInts(const QJsonObject& object, const char* key, int32_t* values, int n)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined())
        return true;
    const QJsonArray list = value.toArray();
    if (!value.isArray() || list.size() != n)
        return false;
    for (int i = 0; i < n; ++i)
        if (!IntOf(list.at(i), &values[i]))
            return false;
    return true;
}

QJsonArray WeekJson(const IvsWeekSections& week)
{
    QJsonArray days;
    for (const auto& day : week) {
        QJsonArray sections;
        for (const IvsTimeSection& s : day)
            sections.append(QJsonArray{s.nEnable, s.nStartHour, s.nStartMinute, s.nStartSecond, s.nEndHour,
                                       s.nEndMinute, s.nEndSecond});
        days.append(sections);
    }
    return days;
}

bool ReadWeek(const QJsonObject& object, const char* key, IvsWeekSections* week)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined())
        return true;
    const QJsonArray days = value.toArray();
    if (!value.isArray() || days.size() > kIvsWeekDays)
        return false;
    for (int d = 0; d < days.size(); ++d) {
        const QJsonArray sections = days.at(d).toArray();
        if (!days.at(d).isArray() || sections.size() > kIvsSectionsPerDay)
            return false;
        for (int i = 0; i < sections.size(); ++i) {
            const QJsonArray parts = sections.at(i).toArray();
            IvsTimeSection& s = (*week)[d][i];
            int32_t* fields[] = {&s.nEnable, &s.nStartHour, &s.nStartMinute, &s.nStartSecond,
                                 &s.nEndHour, &s.nEndMinute, &s.nEndSecond};
            if (parts.size() != 7)
                return false;
            for (int f = 0; f < 7; ++f)
                if (!IntOf(parts.at(f), fields[f]))
                    return false;
        }
    }
    return true;
}

QJsonArray RunsJson(const void* block, size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(block);
    QJsonArray runs;
    size_t i = 0;
    while (i < size) {
        if (bytes[i] == 0) {
            ++i;
            continue;
        }
        const size_t start = i;
        size_t end = i + 1;   // one past the last non-zero byte of the run
        size_t j = end;
        while (j < size && j - end < kRunJoinGap) {
            if (bytes[j] != 0)
                end = j + 1;
            ++j;
        }
        const QByteArray run(reinterpret_cast<const char*>(bytes + start), static_cast<int>(end - start));
        runs.append(QJsonArray{static_cast<double>(start), QString::fromLatin1(run.toBase64())});
        i = end;
    }
    return runs;
}

bool ReadRuns(const QJsonObject& object, const char* key, void* block, size_t size)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined())
        return true;
    if (!value.isArray())
        return false;
    auto* bytes = static_cast<char*>(block);
    std::memset(bytes, 0, size);
    for (const QJsonValue& item : value.toArray()) {
        const QJsonArray run = item.toArray();
        if (run.size() != 2 || !run.at(0).isDouble() || !run.at(1).isString())
            return false;
        const double offset = run.at(0).toDouble();
        const QByteArray data = QByteArray::fromBase64(run.at(1).toString().toLatin1());
        if (!(offset >= 0) || std::floor(offset) != offset || offset + data.size() > double(size))
            return false;
        std::memcpy(bytes + static_cast<size_t>(offset), data.constData(), static_cast<size_t>(data.size()));
    }
    return true;
}

QString BlobText(const void* block, size_t size)
{
    return QString::fromLatin1(
        QByteArray(static_cast<const char*>(block), static_cast<int>(size)).toBase64());
}

bool ReadBlob(const QJsonObject& object, const char* key, void* block, size_t size)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined())
        return true;
    if (!value.isString())
        return false;
    const QByteArray data = QByteArray::fromBase64(value.toString().toLatin1());
    if (static_cast<size_t>(data.size()) != size)
        return false;
    std::memcpy(block, data.constData(), size);
    return true;
}

QJsonArray NamesJson(const char* names, int width, int32_t count)
{
    QJsonArray list;
    for (int32_t i = 0; i < count; ++i)
        list.append(FieldText(names + size_t(i) * size_t(width), size_t(width)));
    return list;
}

bool ReadNames(const QJsonObject& object, const char* key, char* names, int width, int capacity, int32_t* count)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined())
        return true;
    const QJsonArray list = value.toArray();
    if (!value.isArray() || list.size() > capacity)
        return false;
    for (int i = 0; i < list.size(); ++i) {
        QJsonObject one;
        one.insert(QStringLiteral("n"), list.at(i));
        if (!list.at(i).isString() || !PutText(one, "n", names + size_t(i) * size_t(width), size_t(width)))
            return false;
    }
    *count = list.size();
    return true;
}

char* ListEntries(const IvsListRef& list, int32_t count, size_t entrySize)
{
    char* data = IvsBufferRegistry::Data(list.buffer);
    if (count < 0 || !data || IvsBufferRegistry::Size(list.buffer) < size_t(count) * entrySize)
        return nullptr;
    return data;
}

} // namespace CfgSdkIvs
