#pragma once

#include <QString>

#include "lxgui/lxdialog.h"

class QScrollArea;
class QIvsAlarmAtlas;

namespace OrbSdk {
class IORBSDKFuncBase;
class ORBSDKCBMessage;
}

// Shows the picture of one intelligent-video alarm with the object boxes of its rule file drawn in red,
// and its type, time and source as the picture's tooltip. Also shows the stored alarm pictures the
// platform SDK's alarm module announces.
class QIvsAlarmAtlasDlg : public LXGUI::LXDialog
{
    Q_OBJECT
public:
    explicit QIvsAlarmAtlasDlg(QWidget* parent = nullptr);
    ~QIvsAlarmAtlasDlg() override;

    // Empties the atlas and brings the dialog back to its standard size in the middle of the desktop.
    virtual void Reset();
    // Shows one alarm before returning (on the GUI thread). Texts are zero-terminated UTF-8; null is empty.
    void PushAlarm(int alarmType, unsigned long long time, const char* deviceText, const char* channelText,
                   const char* rulePath, const char* picPath);

    QIvsAlarmAtlas* Atlas() const { return m_pAtlas; }
    QScrollArea* ScrollArea() const { return m_pScrollArea; }
    int CurrentIndex() const { return m_nIndex; }

signals:
    void sgnOnIvsAlarmNotify(int nAlarmType, unsigned long long nTime, QString strSource, QString strRulePath,
                             QString strPicPath, bool bShowPic);
    void sgnOnUpdatePos();

public slots:
    virtual void OnIvsAlarmNotify(int nAlarmType, unsigned long long nTime, QString strSource, QString strRulePath,
                                  QString strPicPath, bool bShowPic);
    void OnUpdatePos();
    void OnScrollAreaChanged(int nValue);
    virtual void OnPicClicked(int nId);
    virtual void OnPicDblClicked(int nId);
    void OnCloseBtmClicked() override;

protected:
    // For an atlas of another kind: its container (taken over), the SDK message it shows and its title.
    QIvsAlarmAtlasDlg(QWidget* parent, QIvsAlarmAtlas* atlas, int messageId, const QString& title);
    void resizeEvent(QResizeEvent* event) override;
    // Places the scroll area at (20, 50) with the given height and fits the container to its width.
    void PlaceScrollArea(int height);

private:
    static int SdkCallback(int reserved, OrbSdk::ORBSDKCBMessage* message, void* user);

    QScrollArea* m_pScrollArea = nullptr;
    QIvsAlarmAtlas* m_pAtlas = nullptr;
    OrbSdk::IORBSDKFuncBase* m_pSdkAlarm = nullptr;
    const int m_nMessageId;
    int m_nIndex = 0;
};
