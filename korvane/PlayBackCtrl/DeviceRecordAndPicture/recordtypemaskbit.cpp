/*
 * A lookup by switch, because the bits do not follow the type numbers: type 3 gives 0x80, but type
 * 5 gives 0x08.
 */
#include "PlayBackCtrl/DeviceRecordAndPicture/recordtypemaskbit.h"

int RecordTypeMaskBit(int recordType)
{
    switch (recordType) {
    case 0:
        return 0x01;
    case 1:
        return 0x02;
    case 2:
        return 0x04;
    case 3:
        return 0x80;
    case 5:
        return 0x08;
    default:
        return 0;
    }
}
