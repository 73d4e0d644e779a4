// The basic information page's face data: a request to the chosen device through the platform SDK's data
// module, its answer on the SDK's thread carried to the GUI thread, and the face counter.
#include "ACS/ACSUserManager/acsuserbasicinfowidget.h"

#include <QPushButton>

#include "ACS/ACSAuthorityManager/acscomboboxtreectrl.h"
#include "ACS/ACSUserManager/acsuserbasicinfoform.h"
#include "facetta/lxlineeditex.h"
#include "lxgui/lxmessagebox.h"
#include "orbsdk/iorbsdkmodules.h"
#include "orbsdk/orbsdkfacedatamsg.h"

namespace {
constexpr int kOkButton = 0x4000;
} // namespace

void ACSUserBasicInfoWidget::OnExtractFaceData()
{
    const int64_t deviceId = ui->cmbDeviceSelect->GetSelectedId();
    if (deviceId <= 0) {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Please Select Device"), kOkButton);
        return;
    }
    if (ui->EditPersonID->text().trimmed().isEmpty()) {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Input ID"), kOkButton);
        return;
    }
    if (!m_faceModule)
        return;
    const std::string personId = ui->EditPersonID->text().toUtf8().toStdString();
    ui->btnExtract->setEnabled(false);
    {
        std::lock_guard<std::mutex> lock(m_faceRequestMutex);
        m_faceRequestDevice = deviceId;
        m_faceRequestPersonId = personId;
    }
    if (m_faceModule->QueryFaceData(deviceId, personId) != 0) {
        // No answer will come for a request the module refused.
        ForgetFaceRequest();
        OnGetFaceDataFinish(false, QString());
    }
}

void ACSUserBasicInfoWidget::ForgetFaceRequest()
{
    std::lock_guard<std::mutex> lock(m_faceRequestMutex);
    m_faceRequestDevice = 0;
    m_faceRequestPersonId.clear();
}

// The SDK's thread: nothing of the page's widgets is touched here.
int ACSUserBasicInfoWidget::OnSdkMessage(int reserved, OrbSdk::ORBSDKCBMessage* message, void* user)
{
    Q_UNUSED(reserved)
    auto* page = static_cast<ACSUserBasicInfoWidget*>(user);
    if (!message || !page)
        return -1;
    if (message->nMsgType != OrbSdk::ORBSDK_MSG_FACE_DATA)
        return 0;
    const auto* answer = dynamic_cast<const OrbSdk::ORBSDKFaceDataMsg*>(message);
    if (!answer)
        return 0;
    {
        // Only the answer for the device and person asked: a late answer to an earlier request, or one
        // that another page asked for, would fill in someone else's face.
        std::lock_guard<std::mutex> lock(page->m_faceRequestMutex);
        if (page->m_faceRequestDevice <= 0 || answer->DeviceID() != page->m_faceRequestDevice ||
            answer->strPersonID != page->m_faceRequestPersonId)
            return 0;
        page->m_faceRequestDevice = 0;
        page->m_faceRequestPersonId.clear();
    }
    const bool ok = answer->nResult == 0;
    QString faceData;
    if (ok && answer->pFaceData && answer->nFaceDataLen > 0)
        faceData = QString::fromLatin1(answer->pFaceData, answer->nFaceDataLen);
    emit page->SignalGetFaceDataFinish(ok, faceData);
    return 0;
}

void ACSUserBasicInfoWidget::OnGetFaceDataFinish(const bool& ok, const QString& strFaceData)
{
    ui->btnExtract->setEnabled(true);
    // An answer that comes while the tab is not shown (another tab, or the dialog closed) is dropped.
    if (!isVisible())
        return;
    if (!ok) {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Failed to get data!"), kOkButton);
        return;
    }
    m_faceData = strFaceData;
    m_faceDataFetched = true;
    if (!strFaceData.isEmpty())
        SetHasFaceData(true);
}
