#pragma once

#include "lxgui/lxcustomdialog.h"
#include "misc/cardixpersonidreader.h"

class QGridLayout;
class QLabel;
class QSpacerItem;
class QVBoxLayout;

namespace MeridModel {
class ACSUserDataManager;
}
namespace OrbSdk {
class IORBSDKEntity;
}

// The visitor snapshot dialog: it listens to the ACH identity terminal for as long as it exists, shows the
// snapshot of the last identity read and, on OK, hands that event to the basic information page.
class ACSUserBasicInfoVistorSnap : public LXGUI::LXCustomDialog, public Cardix::IPersonEventListener
{
    Q_OBJECT
public:
    // The store gives the terminal's connection settings; the entity is handed to the reader.
    ACSUserBasicInfoVistorSnap(MeridModel::ACSUserDataManager* store, OrbSdk::IORBSDKEntity* entity,
                               QWidget* parent = nullptr);
    ~ACSUserBasicInfoVistorSnap() override;

    // Called by the reader on its own thread.
    int OnPersonIDEvent(Cardix::PersonIDEvent_t event) override;

    void ShowPicture(const QString& path);
    void RefreshTitle();
    void MoveToScreenCenter();

    QLabel* PictureLabel() const { return picLabel; }
    Cardix::PersonIDEvent_t KeptEvent() const { return m_event; }

signals:
    void SignalPersonIDEventOccur(Cardix::PersonIDEvent_t event);
    void SignalOkBtnClick(Cardix::PersonIDEvent_t event);

public slots:
    void OnCloseBtmClicked() override;
    void CloseWindBtn();
    void OnIDEventOccur(Cardix::PersonIDEvent_t event);
    void OnClickSaveBtn();

private:
    void SetupUi(QWidget* form);
    void ClearAndClose();

    QVBoxLayout* verticalLayout_3 = nullptr;
    QWidget* widget = nullptr;
    QGridLayout* gridLayout = nullptr;
    QLabel* picLabel = nullptr;
    QSpacerItem* verticalSpacer = nullptr;

    Cardix::PersonIDEvent_t m_event;
};
