/*
 * Reads single fields out of a controller's raw event bytes at fixed offsets. The text accessors
 * go through Text, which checks the length and finds the end, while OpenMethod checks its binary
 * number itself. ReadCardSwipe joins such a record with the event's type and source.
 */
#include "ACS/ACSMainControl/acsaccessrecord.h"

#include <cstring>

#include "AlarmCtrl/AlarmEventData/alarmevent.h"
#include "View/Common/channelidfunc.h"
#include "View/Common/vudevefunc.h"

namespace {
// Field offsets and the bytes the console reads of each (texts at most 32).
constexpr int kOpenMethodAt = 28;
constexpr int kCardAt = 32;
constexpr int kCardWidth = 32;
constexpr int kReaderAt = 128;
constexpr int kReaderWidth = 8;
constexpr int kDuressCardAt = 136;
constexpr int kOverCountCardAt = 148;
// The short card fields lie back to back: 136 + 12 = 148 and 148 + 12 = 160, where the person code
// begins.
constexpr int kShortCardWidth = 12;
constexpr int kUserIdAt = 160;
constexpr int kUserIdWidth = 32;
constexpr int kLastOpenMethod = 27;

QString FromCodePage(const QByteArray& text)
{
    QString out;
    if (!text.isEmpty())
        AnsiToQString(text.constData(), out);
    return out;
}
} // namespace

// The swipe may be partly filled when the result is false, so it should be read only on true.
bool ReadCardSwipe(const AlarmEvent_t& event, AcsCardSwipe& swipe)
{
    const int type = event.key.AlarmType;
    const bool swipeType = (type >= 107 && type <= 143) || type == 147 || type == 148 || (type >= 163 && type <= 165);
    if (!swipeType || event.baExtraData.isEmpty())
        return false;
    int channelNo = -1;
    const QByteArray source = event.key.strEventSource.toLatin1();
    if (ParseChannelIdString(source.constData(), &swipe.deviceId, &channelNo) != 0)
        return false;
    // A record too short for the reader or the card text reads as without them.
    const AcsAccessRecord record(event.baExtraData);
    bool numeric = false;
    swipe.readerNo = record.ReaderText().toInt(&numeric);
    // An absent reader text is empty, which does not convert, so a short record ends here.
    if (!numeric)
        return false;
    swipe.cardNo = record.CardNo();
    return true;
}

QByteArray AcsAccessRecord::Text(int offset, int width) const
{
    // The whole width must be present: the card at 32 needs a record of at least 64 bytes.
    if (offset < 0 || width <= 0 || m_raw.size() < offset + width)
        return QByteArray();
    const char* field = m_raw.constData() + offset;
    const void* end = std::memchr(field, '\0', size_t(width));
    // A text that fills its field has no terminator and is taken at full width.
    const int length = end ? int(static_cast<const char*>(end) - field) : width;
    return QByteArray(field, length);
}

int AcsAccessRecord::OpenMethod() const
{
    if (m_raw.size() < kOpenMethodAt + int(sizeof(qint32)))
        return 0;
    qint32 method = 0;
    // Copied bytewise because the number may lie unaligned in the buffer.
    std::memcpy(&method, m_raw.constData() + kOpenMethodAt, sizeof method);
    return method >= 0 && method <= kLastOpenMethod ? method : 0;
}

QString AcsAccessRecord::CardNo() const
{
    return FromCodePage(Text(kCardAt, kCardWidth));
}

QByteArray AcsAccessRecord::ReaderText() const
{
    return Text(kReaderAt, kReaderWidth);
}

QString AcsAccessRecord::DuressCardNo() const
{
    return FromCodePage(Text(kDuressCardAt, kShortCardWidth));
}

QString AcsAccessRecord::OverCountCardNo() const
{
    return FromCodePage(Text(kOverCountCardAt, kShortCardWidth));
}

QByteArray AcsAccessRecord::UserID() const
{
    return Text(kUserIdAt, kUserIdWidth);
}
