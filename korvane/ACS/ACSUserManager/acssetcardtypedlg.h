#pragma once

#include <functional>
#include <memory>

#include <QString>

#include "lxgui/lxcustomdialog.h"

class ACSSetCardTypeDlgForm;
namespace MeridModel {
class ACSUserDataManager;
}

// "Setting Card Type": what kind of card the desk card issuer reads (ID, IC, CPU with its password and
// PSAM slot, China ID) and whether card numbers show in hexadecimal or decimal. The opening page creates it
// once, presets it with SetCardType at every opening and runs it modally; OK hands the card-issuer type to
// the page's apply function, stores the display mode and emits SignalBtnOk.
class ACSSetCardTypeDlg : public LXGUI::LXCustomDialog
{
    Q_OBJECT
public:
    // 0 ID card, 1 IC card, 2 CPU card, 3 China ID card.
    enum CardIssuerType { IdCard = 0, IcCard = 1, CpuCard = 2, ChinaIdCard = 3 };
    // Takes the chosen type with the password as typed (empty but for CPU cards) and the SAM index; the
    // opener stores it and puts the card issuer into that mode.
    using ApplyCardType = std::function<void(int type, const QString& password, int samIndex)>;

    ACSSetCardTypeDlg(MeridModel::ACSUserDataManager* store, ApplyCardType applyCardType, QWidget* parent);
    ~ACSSetCardTypeDlg() override;

    // Presets the dialog before it is shown: the type's button, the CPU section and the display mode as
    // stored. The password is not shown; the fields keep what they held.
    void SetCardType(int type, const QString& password, int samIndex);

    ACSSetCardTypeDlgForm* Form() const { return m_pUi.get(); }
    unsigned int CardShowType() const { return m_cardShowType; }

signals:
    void SignalBtnOk();

public slots:
    void OnClickOKBtn();
    void OnClickCancelBtn();
    void OnClickID();
    void OnClickIC();
    void OnClickCPU();
    void OnClickChinaIDCard();
    void OnClickCardTypeChange();
    void OnCloseBtmClicked() override;

private:
    void InitCardTypeImages();
    void UpdateCardShowTypeButton();
    void HideCpuSettings(bool hide);
    // The six CPU card fields and their section, with the dialog's size.
    void ShowCpuSection(bool show);

    std::unique_ptr<ACSSetCardTypeDlgForm> m_pUi;
    // 0 hexadecimal, any other value decimal; what the toggle shows until OK stores it.
    unsigned int m_cardShowType = 0;
    bool m_bChineseInterface = false;
    MeridModel::ACSUserDataManager* m_store = nullptr;
    ApplyCardType m_applyCardType;
};
