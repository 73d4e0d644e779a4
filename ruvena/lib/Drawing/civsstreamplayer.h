#pragma once
// The stream behind a video operator: a hidden widget whose native window the stream player decodes into,
// the player (its own, or one the host shares) and the device's real-time stream that feeds it. Display
// window i is the player's display region i + 1.
//
// Threads: the GUI thread calls everything; the network SDK's stream thread hands the stream's data to the
// player; HasData may also be asked from the video check thread.
#include <cstdint>
#include <memory>
#include <mutex>

#include <QList>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include "sonara/csonaplayer.h"

class CIvsStreamPlayer {
public:
    static constexpr unsigned long kStreamBufferSize = 2073600;

    CIvsStreamPlayer();
    // Closes what is still open: a device stream must never outlive the player it feeds.
    ~CIvsStreamPlayer();
    CIvsStreamPlayer(const CIvsStreamPlayer&) = delete;
    CIvsStreamPlayer& operator=(const CIvsStreamPlayer&) = delete;

    void SetPlayerNumber(int number) { m_playerNumber = number; }
    int GetPlayerNumber() const { return m_playerNumber; }

    // Plays the channel in the windows: with sharedPlayer, that player's picture (no device stream);
    // otherwise a player of its own fed by the device's stream. The draw callback is registered and the
    // regions shown (or hidden) even when the stream could not be opened.
    void Open(int login, int channel, CSonaPlayer* sharedPlayer, const QList<QWidget*>& windows,
              SonaDrawFunEx drawCallback, void* user, bool show);
    // The player number, or -1 when there is no login or the player cannot take the stream. A device that
    // refuses the stream leaves the player stopped; the player number is still returned.
    int StartRealPlay(HWND window, int login, int channel);
    void Close();

    void ShowRegions(bool show);
    // source: picture pixels, right and bottom inclusive; null for the whole picture.
    void SetDisplayRegion(int region, const QRect* source, bool show);
    void RegisterDrawFunction(SonaDrawFunEx callback, void* user);
    // Hides the regions, then takes the draw callback off each.
    void UnregisterDraw(void* user);

    void Pause(bool pause);
    // Drops the undecoded data and the decoded-frame count.
    void ResetBuffers();
    // Composes every region again from the last frame.
    void RefreshAll();
    bool HasData() const;
    void GetPictureSize(long* width, long* height) const;

    CSonaPlayer* GetPlayer() const { return m_pPlayer; }
    bool HasDeviceStream() const { return m_nRealPlayHandle != 0; }

private:
    void StopDeviceStream();

    std::unique_ptr<QWidget> m_decodeWindow;
    // Guarded: a form may be gone before the regions are closed.
    QList<QPointer<QWidget>> m_windows;
    CSonaPlayer* m_pPlayer = nullptr;
    int m_playerNumber = 1;
    int m_nLoginHandle = 0;
    int m_nChannel = -1;
    int64_t m_nRealPlayHandle = 0;
    CSonaPlayer* m_pSharedPlayer = nullptr;
    // Guards the player pointer against HasData from the check thread.
    mutable std::mutex m_playerMutex;
};
