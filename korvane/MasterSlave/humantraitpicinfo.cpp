/*
 * Fills the fixed-size alarm records and holds the two process-wide picture counters. The text
 * setters go through CopyField, which takes the size from the array type, so a field and its limit
 * cannot drift apart. Face() and Trait() return references, so the caller advances the counter
 * itself.
 */
#include "MasterSlave/humantraitpicinfo.h"

#include <cstring>

#include <QDateTime>

#include "TVWall/qtwndinfo.h"

namespace {
int64_t g_faceSequence = 0;
int64_t g_traitSequence = 0;

// Texts are cut to their field at a character boundary.
template <size_t N>
void CopyField(char (&field)[N], const QString& text)
{
    TvWallCopyText(field, N, text.toUtf8().constData());
}
} // namespace

HumanTraitPicInfo_t::HumanTraitPicInfo_t()
{
    // The char arrays have no initialisers in the struct; zeroing them makes an unset text read as
    // empty.
    std::memset(szDir, 0, sizeof(szDir));
    std::memset(szPicture, 0, sizeof(szPicture));
    std::memset(szFacePicture, 0, sizeof(szFacePicture));
    std::memset(szReservedShort, 0, sizeof(szReservedShort));
    std::memset(szReservedLong, 0, sizeof(szReservedLong));
    std::memset(szName, 0, sizeof(szName));
    std::memset(szReservedName, 0, sizeof(szReservedName));
    stuAttriInfo = {0, 0, 0, 0, 0, 0, 0};
}

void HumanTraitPicInfo_t::SetDir(const QString& dir)
{
    QString stored = dir;
    stored.replace(QLatin1Char('/'), QLatin1Char('\\'));
    CopyField(szDir, stored);
}

void HumanTraitPicInfo_t::SetPicture(const QString& fileName)
{
    CopyField(szPicture, fileName);
}

void HumanTraitPicInfo_t::SetFacePicture(const QString& fileName)
{
    CopyField(szFacePicture, fileName);
}

void HumanTraitPicInfo_t::SetName(const QString& name)
{
    CopyField(szName, name);
}

void HumanTraitPicInfo_t::SetTimeText(const QString& text)
{
    const QDateTime time = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    // Text with the right shape can still fail: month 13 gives an invalid time.
    tTime = time.isValid() ? time.toSecsSinceEpoch() : kInvalidTime;
}

int64_t& HumanTraitSequence::Face()
{
    return g_faceSequence;
}

int64_t& HumanTraitSequence::Trait()
{
    return g_traitSequence;
}

void HumanTraitSequence::Reset()
{
    g_faceSequence = 0;
    g_traitSequence = 0;
}
