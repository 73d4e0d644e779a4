#include "Encryption/rander.h"

#include <cstdlib>

#include <QDateTime>
#include <QHostInfo>
#include <QNetworkInterface>

#include "Encryption/encvudeveapi.h"
#include "os/osrandom.h"

namespace {
// The C generator keeps its state per thread, like the seeding below.
thread_local unsigned t_randState = 1;
}

RanderSimple::RanderSimple()
{
    QString text = QString::number(QDateTime::currentMSecsSinceEpoch());
    text += QHostInfo::localHostName();
    text += QHostInfo::localDomainName();
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& iface : interfaces)
        text += iface.hardwareAddress();
    const QByteArray digest = EncVudeveAPI::GetMd5(text.toUtf8());
    unsigned seed = 0;
    for (int i = 0; i < digest.size() && i < 4; ++i)
        seed = seed * 256u + static_cast<unsigned>(static_cast<int>(static_cast<signed char>(digest.at(i))));
    Seed(seed);
}

void RanderSimple::Seed(unsigned seed)
{
    t_randState = seed;
}

QByteArray RanderSimple::RandBytes(int n)
{
    QByteArray out;
    for (int i = 0; i < n; ++i)
        out.append(static_cast<char>(rand_r(&t_randState) & 0xff));
    return out;
}

bool SecureRandomBytes(QByteArray& out, int n)
{
    out.clear();
    if (n <= 0)
        return n == 0;
    QByteArray buffer(n, '\0');
    if (!Os::GenRandom(buffer.data(), static_cast<size_t>(n)))
        return false;
    out = buffer;
    return true;
}

RanderForWin::RanderForWin() = default;

RanderForWin::~RanderForWin() = default;

RanderSimple& RanderForWin::Fallback()
{
    // Built only when needed: seeding it reads the host's names and interfaces on every draw otherwise.
    if (!m_fallback)
        m_fallback.reset(new RanderSimple);
    return *m_fallback;
}

void RanderForWin::Seed(unsigned seed)
{
    Fallback().Seed(seed);
}

QByteArray RanderForWin::RandBytes(int n)
{
    QByteArray out;
    if (SecureRandomBytes(out, n))
        return out;
    return Fallback().RandBytes(n);
}

std::shared_ptr<IRander> CreateRander()
{
    return std::make_shared<RanderForWin>();
}
