#pragma once

#include <QString>
#include <QStringList>

class MessageBoxAnswerer;

// The boxes the client shows from now on show for real and are pressed Ok; the first is grabbed as the operator
// sees it, into picture. The answerer is put back at the end.
struct ShownForReal
{
    QStringList texts;
    bool grabbed = false;
    MessageBoxAnswerer& answerer;

    ShownForReal(MessageBoxAnswerer& boxes, const QString& picture);
    ~ShownForReal();
    // A box shown held that text.
    bool Told(const QString& part) const;
    // How many boxes held it.
    int TimesTold(const QString& part) const;
};
