#pragma once

#include <cstdint>
#include <memory>

#include <QString>
#include <QWidget>

#include "Entry/ruvenawidget_types.h"
#include "orbsdk/orbsdk_c.h"

class CIvsDeviceSdk;
class QIvsMessageBox;

// Chooses what each analysis channel of an analyser analyses. Asks the analyser for its analyse mode and
// shows the matching source page (real-time streams, or files stored on the analyser), whose results it
// passes on to the host.
//
// Calling order: constructor, SetViewStyle, optionally SetWebLoginInfo, then ShowIvsChannelsConfig (again
// for every analyser to show).
class Q_DECL_EXPORT QIvsChannelsConfigWidget : public QWidget
{
    Q_OBJECT

public:
    explicit QIvsChannelsConfigWidget(QWidget* parent = nullptr);
    ~QIvsChannelsConfigWidget() override;

    // The form folder and the style file in it; the message box takes its look from them now, the pages at
    // the next show.
    void SetViewStyle(const QString& uiDir, const QString& styleFile);
    // The platform account the real-time page uses (a copy of the record); null: none. Taken at the next show.
    void SetWebLoginInfo(tagLoginInfo* loginInfo);
    // Replaces the page shown by the one for the analyser's analyse mode and loads it.
    void ShowIvsChannelsConfig(long loginHandle, QString displayName);

signals:
    void IvsChlConfigResult(IvsSettingResult ivsResult);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    template <typename Page>
    Page* CreatePage();
    template <typename Page>
    void LoadPage(Page* page, long loginHandle, const QString& displayName);

    QWidget* m_page = nullptr;
    QIvsMessageBox* m_messageBox = nullptr;
    QString m_uiDir;
    QString m_styleFile;
    std::unique_ptr<CIvsDeviceSdk> m_deviceSdk;
    int32_t m_analyseMode = 0;
    bool m_platformLoginSet = false;
    std::unique_ptr<tagLoginInfo> m_platformLogin;
};
