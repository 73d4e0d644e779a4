#pragma once

#include <memory>

#include <QByteArray>

// Sources of random bytes for the scrambler. A source is short-lived: made, drawn from once, released.
class IRander
{
public:
    virtual ~IRander() = default;
    virtual void Seed(unsigned seed) = 0;
    virtual QByteArray RandBytes(int n) = 0;
};

// The C library generator, seeded from the clock, the host's names and its network interfaces.
// Only a fallback: its output is predictable to anyone who can guess those.
class RanderSimple : public IRander
{
public:
    RanderSimple();
    void Seed(unsigned seed) override;
    QByteArray RandBytes(int n) override;
};

// The operating system's secure source; falls back to RanderSimple when it cannot deliver.
class RanderForWin : public IRander
{
public:
    RanderForWin();
    ~RanderForWin() override;
    RanderForWin(const RanderForWin&) = delete;
    RanderForWin& operator=(const RanderForWin&) = delete;

    void Seed(unsigned seed) override;
    QByteArray RandBytes(int n) override;

private:
    RanderSimple& Fallback();

    std::unique_ptr<RanderSimple> m_fallback;
};

std::shared_ptr<IRander> CreateRander();

// n bytes from the secure source; false when the system could not deliver them (no fallback here:
// a key must never come from a guessable generator).
bool SecureRandomBytes(QByteArray& out, int n);
