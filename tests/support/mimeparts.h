#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// One leaf part of a mail message as a MIME parser sees it.
struct MimePart
{
    QString contentType;   // lower case, "image/jpeg"
    QString fileName;      // the part's file name, decoded; empty when it has none
    QByteArray content;    // the content with its transfer encoding undone
};

// The leaf parts of the message, in order, read by Python's email package (tests/support/mimeparts.py), so
// that a test judges a mail by a parser other than the one that wrote it. False, with the reason in error,
// when the parser could not be run or failed.
bool ParseMimeParts(const QByteArray& message, QList<MimePart>* parts, QString* error);
