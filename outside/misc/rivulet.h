#pragma once

// The RTP transport library. The application holds one library session from RTP_Init to RTP_UnInit;
// video talk relies on it being initialised.

// 0 on success. A second call while initialised is harmless and counted.
int RTP_Init();
// 0 on success; -1 when the library was not initialised.
int RTP_UnInit();
// True between the first RTP_Init and the matching last RTP_UnInit.
bool RTP_IsInitialised();
