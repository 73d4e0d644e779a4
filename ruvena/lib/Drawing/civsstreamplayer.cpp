#include "Drawing/civsstreamplayer.h"

#include <QWidget>

#include "netsdk/qxnetsdk.h"
#include "netsdk/qxnetsdk_ivs.h"

namespace {

// Every buffer of the stream goes to the player, whatever its data type.
void StreamData(int64_t, uint32_t, const uint8_t* buffer, uint32_t size, void* user)
{
    static_cast<CSonaPlayer*>(user)->inputData(buffer, size);
}

} // namespace

CIvsStreamPlayer::CIvsStreamPlayer() : m_decodeWindow(std::make_unique<QWidget>())
{
}

CIvsStreamPlayer::~CIvsStreamPlayer()
{
    Close();
}

void CIvsStreamPlayer::Open(int login, int channel, CSonaPlayer* sharedPlayer, const QList<QWidget*>& windows,
                            SonaDrawFunEx drawCallback, void* user, bool show)
{
    // Opening again without closing would leave the old stream feeding a forgotten player.
    Close();
    m_nLoginHandle = login;
    m_nChannel = channel;
    m_windows.clear();
    for (QWidget* window : windows)
        m_windows.append(window);
    if (sharedPlayer) {
        std::lock_guard<std::mutex> lock(m_playerMutex);
        m_pSharedPlayer = sharedPlayer;
        m_pPlayer = sharedPlayer;
    } else {
        {
            std::lock_guard<std::mutex> lock(m_playerMutex);
            m_pPlayer = new CSonaPlayer(m_playerNumber, 1);
        }
        StartRealPlay(HWND(m_decodeWindow->winId()), login, channel);
    }
    RegisterDrawFunction(drawCallback, user);
    ShowRegions(show);
}

int CIvsStreamPlayer::StartRealPlay(HWND window, int login, int channel)
{
    if (login <= 0 || !m_pPlayer)
        return -1;
    if (m_nRealPlayHandle != 0) {
        StopDeviceStream();
        m_pPlayer->stop();
        m_pPlayer->closeStream();
    }
    if (!m_pPlayer->setStreamOpenMode(0) || !m_pPlayer->openStream(nullptr, 0, kStreamBufferSize))
        return -1;
    if (!m_pPlayer->play(window)) {
        m_pPlayer->closeStream();
        return -1;
    }
    m_nRealPlayHandle = NetSdk_RealPlay(login, channel, 0, 0);
    // Why a device refused is not shown: the picture simply stays black.
    NetSdk_GetLastError();
    if (m_nRealPlayHandle != 0) {
        NetSdk_SetRealDataCallBack(m_nRealPlayHandle, &StreamData, m_pPlayer);
    } else {
        m_pPlayer->stop();
        m_pPlayer->closeStream();
    }
    return m_playerNumber;
}

void CIvsStreamPlayer::StopDeviceStream()
{
    NetSdk_StopRealPlay(m_nRealPlayHandle);
    m_nRealPlayHandle = 0;
}

void CIvsStreamPlayer::Close()
{
    if (m_nRealPlayHandle != 0) {
        StopDeviceStream();
        if (m_pPlayer) {
            m_pPlayer->stop();
            m_pPlayer->closeStream();
        }
    }
    // The host's player goes on rendering: it must not call back into this stream's user any more.
    if (m_pPlayer && m_pPlayer == m_pSharedPlayer) {
        for (int i = 0; i < m_windows.size(); ++i)
            m_pPlayer->RegisterDrawFunEx(i + 1, nullptr, nullptr);
    }
    CSonaPlayer* own = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_playerMutex);
        if (m_pPlayer && m_pPlayer != m_pSharedPlayer)
            own = m_pPlayer;
        m_pPlayer = nullptr;
        m_pSharedPlayer = nullptr;
    }
    delete own;
}

void CIvsStreamPlayer::ShowRegions(bool show)
{
    for (int i = 0; i < m_windows.size(); ++i)
        SetDisplayRegion(i + 1, nullptr, show);
}

void CIvsStreamPlayer::SetDisplayRegion(int region, const QRect* source, bool show)
{
    if (!m_pPlayer || region < 1 || region > m_windows.size() || !m_windows[region - 1])
        return;
    SONA_RECT rect;
    if (source) {
        rect.left = source->left();
        rect.top = source->top();
        rect.right = source->right();
        rect.bottom = source->bottom();
    }
    m_pPlayer->setDisplayRegion(region, source ? &rect : nullptr, HWND(m_windows[region - 1]->winId()), show);
}

void CIvsStreamPlayer::RegisterDrawFunction(SonaDrawFunEx callback, void* user)
{
    if (!m_pPlayer)
        return;
    for (int i = 0; i < m_windows.size(); ++i)
        m_pPlayer->RegisterDrawFunEx(i + 1, callback, user);
}

void CIvsStreamPlayer::UnregisterDraw(void* user)
{
    if (!m_pPlayer)
        return;
    ShowRegions(false);
    for (int i = 0; i < m_windows.size(); ++i)
        m_pPlayer->RegisterDrawFunEx(i + 1, nullptr, user);
}

void CIvsStreamPlayer::Pause(bool pause)
{
    if (m_pPlayer)
        m_pPlayer->pause(pause);
}

void CIvsStreamPlayer::ResetBuffers()
{
    if (!m_pPlayer)
        return;
    m_pPlayer->ResetSourceBuffer();
    m_pPlayer->ResetBuffer(CSonaPlayer::kDecodedBuffer);
}

void CIvsStreamPlayer::RefreshAll()
{
    if (!m_pPlayer)
        return;
    for (int i = 0; i < m_windows.size(); ++i)
        m_pPlayer->RefreshPlayEx(i + 1);
}

bool CIvsStreamPlayer::HasData() const
{
    std::lock_guard<std::mutex> lock(m_playerMutex);
    if (!m_pPlayer)
        return false;
    return m_pPlayer->GetSourceBufferRemain() > 0 || m_pPlayer->GetBufferValue(CSonaPlayer::kDecodedBuffer) != 0;
}

void CIvsStreamPlayer::GetPictureSize(long* width, long* height) const
{
    if (m_pPlayer)
        m_pPlayer->GetPictureSize(width, height);
}
