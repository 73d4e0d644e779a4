#pragma once

#include <cstdint>

#include <QTimer>
#include <QWidget>

#include "ACS/ACSMainControl/acsservices.h"
#include "ACS/ACSUserManager/controllerreaderitems.h"
#include "meridlogic/imeridlogic.h"
#include "meridmodel/acsperson.h"

class QLabel;
class QSound;
class QStandardItem;
class QStandardItemModel;
class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;
class QListSortFilterProxyModel;
class ACSListOperationBtn;
class MyWait;
class PixmapButtonEx;

namespace Facetta {
class VoComboBox;
}
namespace LXGUI {
class LXPushButton;
class LXTableView;
}
namespace MeridLogic {
class IDevice;
}

// The "Fingerprint Info" tab of the person dialog: the person's fingerprints as a list of at most three
// named templates. Fingerprints are enrolled on the USB instrument or on a reader of an online controller
// or attendance terminal picked from the page's pop-up list; names are edited in the list, rows deleted or
// cleared, and the list goes back into the person record on save.
class ACSUserFingerPrintInfoWidget : public QWidget, public MeridLogic::IMeridLogicObserver
{
    Q_OBJECT
public:
    // Template texts longer than this are long templates, of which a person holds at most two.
    static constexpr int kShortTemplateChars = 810;
    static constexpr int kNameBytes = 20;
    // Where a row keeps its template text.
    static constexpr int kTemplateRole = Qt::UserRole;
    // The row's name as last accepted: a refused rename puts it back. The name slots keep the stored names by
    // position, and a row is not the slot of its number once a row above went or a stored template was empty.
    static constexpr int kAcceptedNameRole = Qt::UserRole + 1;
    // What a reader pop-up item carries: device, door number (-1 on a sub-controller), reader number.
    static constexpr int kRoleDevice = ControllerReaderItems::kRoleDevice;
    static constexpr int kRoleDoor = ControllerReaderItems::kRoleDoor;
    static constexpr int kRoleReader = ControllerReaderItems::kRoleReader;
    // The reader kinds of cboFingerReader.
    enum ReaderKind { KindUsbInstrument = 0, KindControllerReader = 1, KindAttendance = 2 };

    // The services give the device manager, the access-control module, the tree model and the authority
    // manager; a page without them lists no readers and starts no controller capture.
    explicit ACSUserFingerPrintInfoWidget(const ACSServices& services, QWidget* parent = nullptr);
    ~ACSUserFingerPrintInfoWidget() override;

    void SetPersonInfo(const MeridModel::_PERSON& person);
    // False after "Input name." for a row without a name.
    bool GetPersonInfo(MeridModel::_PERSON& person);
    void OnCaptureResult(const QString& strFinger, bool bSuccess);
    void StopCapture();

    // Called on the logic library's thread: only 1161 is read, and only to emit signalsCapturefinger.
    int ResponseEvent(const MeridLogic::LogicEvent* event) override;
    int NotifyEvent(const MeridLogic::LogicEvent* event) override;

    int GetTemplateKind() const { return m_iTemplateKind; }
    QStandardItemModel* FingerModel() const { return m_pFingerModel; }
    QTreeView* FingerView() const;
    QTreeWidget* ControllerTree() const { return m_pTreeWidgetController; }
    QString StatusText() const;
    qint64 PickedDevice() const { return m_i64DeviceId; }
    int PickedDoor() const { return m_iDoorNo; }
    int PickedReader() const { return m_iReaderNo; }

    // The file of a prompt sound for the current language: "<name>.wav" in Chinese, "<name>-en.wav" for
    // the first language, else "<name>-<code>.wav" when there is one, else the English one.
    static QString GetSoundPath(const QString& name);
    // The sound of a controller capture that was refused or timed out.
    static QString ControllerFailureSoundPath();

signals:
    void signalsCapturefinger(bool bSuccess);

public slots:
    void OnClickAddBtn();
    void OnClickClearBtn();
    void OnClickControllerTreeItem(QTreeWidgetItem* pCurrentItem, int iIndex);
    void OnSelectCmbFingerReader(int index);
    void OnSelectCmbController();
    void OnClickListDeleteBtn();
    void OnTimerCheckFinger();
    void OnTableItemChanged(QStandardItem* item);
    void OnSlotCaptureFinger(bool bSuccess);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void SetupUi();
    void FillReaderKinds();
    void ResetCaptureDisplay();
    void ShowFingerPicture(const QString& path);
    void AddFingerRow(const QString& name, const QString& templateText);
    QString NextFingerName() const;
    // A captured template as a new row under the next free name, which the name slot of its position takes.
    void AppendCapturedFinger(const QString& templateText);
    int FingerLimit() const;
    void ShowPrompt(const QString& text);
    bool Ask(const QString& text);
    void ShowUnCollectIndicators();
    // The waits of a capture: cut into 50 ms sleeps with events processed, ended early by a stop.
    void WaitMs(int ms);
    void PlaySound(const QString& path);
    void EnsureSoundObject();

    // The reader pop-up list (acsuserfingerprintinfowidget_readers.cpp).
    void FillControllerTree();
    void AddAttendanceTerminal(qint64 deviceId, const QString& name, int position);
    void HideDevicesOfType(int deviceType);

    // Services.
    MeridLogic::IDeviceManager* m_deviceManager = nullptr;
    MeridLogic::IAccessControl* m_accessControl = nullptr;
    MeridModel::ACSTreeModelExpand* m_treeExpand = nullptr;
    RightManagerAnalyse* m_rightManager = nullptr;

    // The form.
    Facetta::VoComboBox* m_pCboFingerReader = nullptr;
    Facetta::VoComboBox* m_pCboReader = nullptr;
    LXGUI::LXPushButton* m_pBtnAdd = nullptr;
    LXGUI::LXPushButton* m_pBtnClear = nullptr;
    QWidget* m_pWdtFingerPic = nullptr;
    QLabel* m_pLabelFinger = nullptr;
    QLabel* m_pLabelFinger1 = nullptr;
    PixmapButtonEx* m_pFinger[3] = {nullptr, nullptr, nullptr};
    QLabel* m_pLblFinger = nullptr;
    LXGUI::LXTableView* m_pTableViewFinger = nullptr;
    QTreeWidget* m_pTreeWidgetController = nullptr;

    // The picked reader.
    qint64 m_i64DeviceId = 0;
    int m_iDoorNo = -1;
    int m_iReaderNo = 0;
    int m_iReaderKind = 0;
    bool m_bIgnoreNextChange = false;
    QString m_strReaderText;
    QString m_strNameSlots[3];
    QStandardItemModel* m_pFingerModel = nullptr;
    QListSortFilterProxyModel* m_pFingerProxy = nullptr;
    // Created on the first capture start; while null no result sound plays. Every sound is played by
    // file name, the object is only stopped.
    QSound* m_pSound = nullptr;
    int m_iPressCount = 0;
    QTimer m_checkTimer;
    int m_iCheckTicks = 0;
    bool m_bStopRequested = false;
    bool m_bCaptureIdle = true;
    MyWait* m_pWait = nullptr;
    int m_iUsbReaderOpen = 0;
    // 0 none yet, 2 long templates.
    int m_iTemplateKind = 0;

    // --- USB capture ---
    // Kind 0 of the Add button: opens the instrument and runs the three presses inside the click
    // (acsuserfingerprintinfowidget_usb.cpp).
    void StartUsbCapture();
    // Non-zero when the instrument opened; also kept in m_iUsbReaderOpen.
    int OpenUsbInstrument();
    void RunUsbCapture();
    bool CollectThreePresses();
    bool MergeAndReadTemplate();
    void ShowPressTaken(int press);
};
