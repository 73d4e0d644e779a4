#include "View/Common/alarmtypename.h"

#include <QObject>

QString GetAlarmTypeName(int alarmType)
{
    switch (alarmType) {
    case 1:
        return QObject::tr("Video Lost");
    case 2:
        return QObject::tr("External Alarm");
    case 3:
        return QObject::tr("Motion Detect");
    case 4:
        return QObject::tr("Video Shelter");
    case 5:
        return QObject::tr("Disk Full");
    case 6:
        return QObject::tr("Disk Fault");
    case 7:
        return QObject::tr("Video Tampering");
    case 8:
        return QObject::tr("Bad Focus Detection");
    case 10:
        return QObject::tr("No Disk");
    case 12:
        return QObject::tr("Illegal Access");
    case 19:
        return QObject::tr("Audio Detection");
    case 20:
        return QObject::tr("Mutation Detection");
    case 22:
        return QObject::tr("Chassis Intruded");
    case 24:
        return QObject::tr("Device Offline");
    case 25:
        return QObject::tr("IPC External Alarm");
    case 26:
        return QObject::tr("IPC Offline");
    case 29:
        return QObject::tr("Alarm Box");
    case 30:
        return QObject::tr("Coaxial Alarm");
    case 31:
        return QObject::tr("Radiometry Alarm");
    case 32:
        return QObject::tr("Fire Warning");
    case 33:
        return QObject::tr("Between Temperature");
    case 34:
        return QObject::tr("HotSpot Warning");
    case 35:
        return QObject::tr("ColdSpot Warning");
    case 36:
        return QObject::tr("Face OverHeat");
    case 37:
        return QObject::tr("Smoke Warning");
    case 38:
        return QObject::tr("PhoneCall Warning");
    case 40:
        return QObject::tr("Power Fault");
    case 41:
        return QObject::tr("Battery Low Power");
    case 42:
        return QObject::tr("PSTN Break Line");
    case 43:
        return QObject::tr("Storage Low Space");
    case 44:
        return QObject::tr("Storage Failure");
    case 45:
        return QObject::tr("Emergency");
    case 46:
        return QObject::tr("Module Lost");
    case 47:
        return QObject::tr("Arm Mode Change");
    case 48:
        return QObject::tr("Bypass Mode Change");
    case 50:
        return QObject::tr("Defence Arm Mode Change");
    case 51:
        return QObject::tr("Subsystem Arm Mode Change");
    case 52:
        return QObject::tr("Cancel Alarm");
    case 53:
        return QObject::tr("Defence error");
    case 101:
        return QObject::tr("Door Not Close Alarm");
    case 102:
        return QObject::tr("Break-in Alarm");
    case 104:
        return QObject::tr("Duress Alarm");
    case 106:
        return QObject::tr("Door Close");
    case 108:
        return QObject::tr("Password Open");
    case 109:
        return QObject::tr("Card Open");
    case 110:
        return QObject::tr("Fingerprint Open");
    case 111:
        return QObject::tr("Button Open");
    case 114:
        return QObject::tr("Card Before Password Open");
    case 117:
        return QObject::tr("Card and Fingerprint Open");
    case 120:
        return QObject::tr("Blacklist Alarm");
    case 121:
        return QObject::tr("No Grant");
    case 122:
        return QObject::tr("Unregister");
    case 124:
        return QObject::tr("Mode Error");
    case 125:
        return QObject::tr("Valid Period Error");
    case 126:
        return QObject::tr("Antisubmarine Status");
    case 129:
        return QObject::tr("Interlock Status");
    case 132:
        return QObject::tr("Period Error");
    case 133:
        return QObject::tr("Holidays Error");
    case 134:
        return QObject::tr("Need Header Card");
    case 142:
        return QObject::tr("People Open");
    case 143:
        return QObject::tr("Ignore Remote Verification");
    case 147:
        return QObject::tr("QR Code Unlock");
    case 148:
        return QObject::tr("Face Recognition Unlock");
    case 149:
        return QObject::tr("Face contrast identity card photo to unlock");
    case 150:
        return QObject::tr("Identity card + Face contrast identity card photo to unlock");
    case 151:
        return QObject::tr("UserID + Password to unlock");
    case 152:
        return QObject::tr("Face + Password to unlock");
    case 153:
        return QObject::tr("FingerPrint + Password to unlock");
    case 154:
        return QObject::tr("FingerPrint + Face to unlock");
    case 155:
        return QObject::tr("Card + Face to unlock");
    case 156:
        return QObject::tr("FingerPrint + Face + Password to unlock");
    case 157:
        return QObject::tr("Card + Face + Password to unlock");
    case 158:
        return QObject::tr("Card + FingerPrint + Password to unlock");
    case 159:
        return QObject::tr("Card + FingerPrint + Face to unlock");
    case 160:
        return QObject::tr("Card + FingerPrint + Face + Password to unlock");
    case 161:
        return QObject::tr("Card correct, face error");
    case 162:
        return QObject::tr("Card correct,face overtime");
    case 166:
        return QObject::tr("Multiple User repeat");
    case 167:
        return QObject::tr("Not in multi-user groups");
    case 168:
        return QObject::tr("Unlowful card count");
    case 302:
        return QObject::tr("Cross Line");
    case 303:
        return QObject::tr("Cross Region");
    case 304:
        return QObject::tr("Paste");
    case 305:
        return QObject::tr("Object Left");
    case 306:
        return QObject::tr("Stay");
    case 307:
        return QObject::tr("Wander");
    case 308:
        return QObject::tr("Preservation");
    case 309:
        return QObject::tr("Move");
    case 310:
        return QObject::tr("Tail");
    case 311:
        return QObject::tr("Rioter");
    case 314:
        return QObject::tr("Fight");
    case 316:
        return QObject::tr("NumberState");
    case 319:
        return QObject::tr("Scene Switch");
    case 326:
        return QObject::tr("Face Detect");
    case 575:
        return QObject::tr("Retrograde");
    case 577:
        return QObject::tr("Take Away");
    case 578:
        return QObject::tr("Parking");
    case 579:
        return QObject::tr("Face Recognition");
    case 586:
        return QObject::tr("Prisoner Rise");
    case 587:
        return QObject::tr("Cross Fence");
    case 594:
        return QObject::tr("Audio Detection");
    case 596:
        return QObject::tr("Climb");
    case 597:
        return QObject::tr("Leave");
    case 675:
        return QObject::tr("Tumble");
    case 826:
        return QObject::tr("ManNum");
    case 833:
        return QObject::tr("Human Trait");
    case 856:
        return QObject::tr("Crowd");
    case 886:
        return QObject::tr("Distance");
    case 892:
        return QObject::tr("Abnormal Face");
    case 893:
        return QObject::tr("Normal Face");
    case 894:
        return QObject::tr("Adjacent Face");
    case 903:
        return QObject::tr("Smoking Warning");
    case 1001:
        return QObject::tr("Blacklist");
    case 1002:
        return QObject::tr("Stranger");
    case 1003:
        return QObject::tr("Vehicle Trait");
    case 1004:
        return QObject::tr("NonMotor Trait");
    case 1497:
        return QObject::tr("Adjacent Face");
    case 1498:
        return QObject::tr("Abnormal Face");
    case 1499:
        return QObject::tr("Normal Face");
    case 27:
        return QStringLiteral("%1(%2)").arg(QObject::tr("Voltage Alarm"), QObject::tr("Low"));
    case 28:
        return QStringLiteral("%1(%2)").arg(QObject::tr("Voltage Alarm"), QObject::tr("High"));
    default:
        return QObject::tr("Unknow Alarm");
    }
}
