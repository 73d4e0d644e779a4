#include "os/ostimezone.h"

#include <QtGlobal>

namespace Os {

void PinLocalTimeZone()
{
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
}

} // namespace Os
