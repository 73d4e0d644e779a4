#pragma once

#include <cstdint>

// The RTP transport library. The application holds one library session from RTP_Init to RTP_UnInit;
// video talk relies on it being initialised.
//
// One RTP session at a time, made with RTP_Create and ended with RTP_Destroy. Nothing leaves the process:
// the peer named to RTP_Start is the simulated installation's intercom unit at that address (a door
// station, or an indoor monitor by its own address). While it is online it keeps the audio sent to it
// (Sim::Site::TalkAudioReceived) and answers every packet with a packet of its own tone of the same size,
// which reaches the receive callback on the library's own thread.

// 0 on success. A second call while initialised is harmless and counted.
int RTP_Init();
// 0 on success; -1 when the library was not initialised. The last one ends the session.
int RTP_UnInit();
// True between the first RTP_Init and the matching last RTP_UnInit.
bool RTP_IsInitialised();

// Receives the payload of each packet from the peer (the render component's talk sink fits).
typedef void (*RTP_DataReceiveCallback)(const char* data, int length, void* user);

// A new session, replacing one that exists. 0; -1 when the library is not initialised.
int RTP_Create();
// The session description offered to the peer, or null for none. 0; -1 without a session.
int RTP_SetSDPInfo(const char* sdp);
// 0; -1 without a session.
int RTP_SetDataReceiveCallback(RTP_DataReceiveCallback callback, void* user);
// Starts sending to peerIp:peerPort (IPv4 text) from localPort. 0; -1 without a session, when it was
// started already, for ports outside 1..65535 or an address that is not IPv4.
int RTP_Start(int localPort, const char* peerIp, int peerPort);
// Sends one block of audio as one packet. 0; -1 when the session is not started or for no data.
int RTP_Send(const char* data, int length);
// Ends the session: no callback runs once it returned. 0, also without a session.
int RTP_Destroy();
// Packets sent and received by the session since RTP_Create (0 without a session).
void RTP_GetStatistics(int64_t* sent, int64_t* received);
