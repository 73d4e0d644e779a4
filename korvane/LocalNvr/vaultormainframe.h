#pragma once

#include <QWidget>

class QGridLayout;
class QVaultorCtrlEx;
class QVaultorMainDlg;

// The "STORAGE-MODULE" tab: the main dialog while the device list holds no local NVR, its control page
// once it does. The control page's poll makes the switch.
class VAULTORMainFrame : public QWidget
{
    Q_OBJECT
public:
    explicit VAULTORMainFrame(QWidget* parent = nullptr);
    ~VAULTORMainFrame() override;

    void ShowMainDlg(bool show);
    QVaultorMainDlg* MainDlg() const { return pVaultorManinDlg; }
    QVaultorCtrlEx* CtrlPage() const { return pVaultorCtrlEx; }

protected:
    void customEvent(QEvent* event) override;

private:
    QGridLayout* gridLayout = nullptr;
    QVaultorMainDlg* pVaultorManinDlg = nullptr;
    QVaultorCtrlEx* pVaultorCtrlEx = nullptr;
};
