#pragma once

#include "LocalNvr/localvaultorinfo.h"
#include "LocalNvr/versioninfoform.h"
#include "View/Common/qdlgskin.h"

// The "Version Info" tab of the local NVR control page: the NVR's device type, storage channels and
// version. Its load also hands the control page the NVR's version number, which picks the protocol.
class QVersionInfoWidget : public QDlgSkin, public Ui::versionInfo
{
    Q_OBJECT
public:
    explicit QVersionInfoWidget(QWidget* parent = nullptr);
    ~QVersionInfoWidget() override;

    // Reads the version when the NVR is online and found; otherwise empties the page and sets *version to
    // 0. False when nothing was read.
    bool LoadVersion(const LocalVaultorInfo& info, int* version);
    // The read itself: a failed read empties the page, tells the operator and leaves *version as it was.
    bool QueryVersion(int* version);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ClearValues();

    LocalVaultorInfo m_info;
};
