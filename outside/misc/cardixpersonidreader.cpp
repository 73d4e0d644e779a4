#include "misc/cardixpersonidreader.h"

namespace Cardix {

namespace {
std::mutex g_readerMutex;
QSharedPointer<ACHPersonIDReader> g_reader;
} // namespace

QSharedPointer<ACHPersonIDReader> ACHPersonIDReader::Instance()
{
    std::lock_guard<std::mutex> lock(g_readerMutex);
    if (!g_reader)
        g_reader.reset(new ACHPersonIDReader);
    return g_reader;
}

void ACHPersonIDReader::UnInstance()
{
    std::lock_guard<std::mutex> lock(g_readerMutex);
    g_reader.reset();
}

bool ACHPersonIDReader::HasInstance()
{
    std::lock_guard<std::mutex> lock(g_readerMutex);
    return !g_reader.isNull();
}

void ACHPersonIDReader::SetSDKEntity(OrbSdk::IORBSDKEntity* entity)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_entity = entity;
}

OrbSdk::IORBSDKEntity* ACHPersonIDReader::GetSDKEntity() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_entity;
}

} // namespace Cardix
