#pragma once

#include <cstdint>

// The device-counts state (IvsDeviceCounts) of a logged-in device, as GetDevConfig answers it: 1 and the
// record filled, or 0 with the SDK's last error set.
int NetSdkIvs_DeviceCounts(int64_t loginHandle, void* record, int recordSize, int* returned);
