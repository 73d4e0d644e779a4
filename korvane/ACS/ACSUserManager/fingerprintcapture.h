#pragma once

#include <QByteArray>
#include <QString>

// A fingerprint capture result as a controller reports it in the raw event record of an access-control
// event (alarm type 23).
struct FingerprintCapture_t
{
    QString strFinger;   // the template as text: upper-case hex, or Base64 of a fixed-size template
    bool bSuccess = false;
};

// Reads the record, never past its end: a record too short for its header or for the template it
// announces gives a failed capture without a template.
FingerprintCapture_t ParseFingerprintCapture(const QByteArray& payload);
