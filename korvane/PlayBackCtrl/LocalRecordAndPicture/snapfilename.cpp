#include "PlayBackCtrl/LocalRecordAndPicture/snapfilename.h"

QByteArray SanitizeFileNameBytes(QByteArray bytes)
{
    for (char& c : bytes) {
        if (c == '/' || c == ':' || c == '*' || c == '?' || c == '<' || c == '>' || c == '|' || c == '"' ||
            c == '\\')
            c = '_';
    }
    return bytes;
}
