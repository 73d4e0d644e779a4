#pragma once

#include <memory>

#include <QWidget>

// Shown by the local NVR frame while the device list holds no local NVR: a picture and "No Local Vaultor
// Find", ending in a "here" link when the NVR program is installed. The link starts the program when it
// does not run and adds it at the loopback address; the frame swaps this page for the control page once
// the device is in the list.
class QVaultorMainDlg : public QWidget
{
    Q_OBJECT
public:
    explicit QVaultorMainDlg(QWidget* parent = nullptr);
    ~QVaultorMainDlg() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Form;
    std::unique_ptr<Form> m_ui;
};
