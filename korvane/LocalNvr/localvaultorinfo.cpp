/*
 * Restores the record's defaults by assigning a fresh one: id and port become -1.
 */
#include "LocalNvr/localvaultorinfo.h"

void LocalVaultorInfo::Reset()
{
    *this = LocalVaultorInfo();
}
