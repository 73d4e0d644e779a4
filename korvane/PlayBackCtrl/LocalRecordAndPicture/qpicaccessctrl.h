#pragma once

#include <QWidget>

namespace Nexa {
class IClientInitComponent;
class IPicAccessComponent;
}

// The snapshot control shared by the video pages: it stays hidden and keeps the components that take and
// store snapshots.
class QPicAccessCtrl : public QWidget
{
    Q_OBJECT
public:
    explicit QPicAccessCtrl(QWidget* parent = nullptr);

    // Both: 0, or -1 for null.
    int SetClientInitComponent(Nexa::IClientInitComponent* component);
    int SetPicAccessComponent(Nexa::IPicAccessComponent* component);

    Nexa::IClientInitComponent* ClientInitComponent() const { return m_clientInit; }
    Nexa::IPicAccessComponent* PicAccessComponent() const { return m_picAccess; }

private:
    Nexa::IClientInitComponent* m_clientInit = nullptr;
    Nexa::IPicAccessComponent* m_picAccess = nullptr;
};
