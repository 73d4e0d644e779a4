#pragma once

#include "wkl/dprintlog.h"

// A line of the device downloader's log: its source name and "ACSRightDownloadDevice::" with the operation.
#define DOWNLOAD_DEVICE_LOG(level, operation, ...)                                                           \
    ::wkl::DPrintLog::instance()->Log(__FILE__, __LINE__, "ACSRightDownloadDevice::" operation,               \
                                      "ACS/ACSAuthorityManager/Download/ACSRightDownloadDevice", (level),      \
                                      __VA_ARGS__)
