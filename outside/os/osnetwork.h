#pragma once

#include <QHostAddress>
#include <QList>

namespace Os {

// The machine's addresses, as its network interfaces list them. While the simulated site runs and declares
// the workstation's address on its network, that address comes last: the site stands for the network the
// workstation is on. Without a site the list is the interfaces' own.
QList<QHostAddress> AllAddresses();

} // namespace Os
