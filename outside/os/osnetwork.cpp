#include "os/osnetwork.h"

#include <QNetworkInterface>

#include "sim/simsite.h"

namespace Os {

QList<QHostAddress> AllAddresses()
{
    QList<QHostAddress> addresses = QNetworkInterface::allAddresses();
    const std::string client = Sim::Site::Instance()->ClientAddress();
    QHostAddress onSite;
    if (!client.empty() && onSite.setAddress(QString::fromStdString(client)))
        addresses.append(onSite);
    return addresses;
}

} // namespace Os
