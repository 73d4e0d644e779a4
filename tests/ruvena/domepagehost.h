#pragma once
// What the dome pages' small hosts hold alike, as the intelligent-tracking editors hold their pages: the
// site, a login on the dome with its device access and traffic capabilities, the rule dialog, the video, and
// the page the form loader built in a window of its own. A host adds the page's records, load and save.
#include <initializer_list>
#include <memory>

#include <QStringList>
#include <QTableWidget>
#include <QWidget>

#include "Device/civsdevicesdk.h"
#include "Dialogs/qruleconfigdialog.h"
#include "Drawing/qivsvideooperator.h"
#include "Vudeve/qivsuiloader.h"
#include "netsdk/ivsanalysecaps.h"
#include "netsdk/ivssplitcaps.h"
#include "netsdk/qxnetsdk.h"
#include "ruvena/domesite.h"
#include "ruvena/normalpagesite.h"
#include "ruvena/rulerows.h"
#include "support/simsitefixture.h"

namespace domesite {

template <class Page>
class DomePageHost
{
public:
    DomePageHost(const DomePageHost&) = delete;
    DomePageHost& operator=(const DomePageHost&) = delete;

    bool Ready() const { return site.Loaded() && login > 0 && page; }

    void SetRuleTypes(const QList<int>& types) { domesite::SetRuleTypes(sceneCaps.get(), types); }

    template <typename T>
    T* Child(const char* name)
    {
        return PageChild<T>(page, name);
    }

    void Click(const char* button) { ClickChild(page, button); }

    QTableWidget* Scenes() { return Child<QTableWidget>("m_tblSceneWidget"); }
    QTableWidget* Lanes() { return Child<QTableWidget>("m_tblLaneLineWidget"); }
    QTableWidget* Rules() { return Child<QTableWidget>("m_tblRulesWidget"); }
    QStringList RuleNames() { return rulerows::RuleNames(Rules()); }
    void SelectScene(int row) { Scenes()->setCurrentCell(row, 0); }

    SimSiteFixture site;
    long login = 0;
    CIvsDeviceSdk sdk;
    std::unique_ptr<IvsAnalyseCaps> caps = std::make_unique<IvsAnalyseCaps>();
    std::unique_ptr<IvsSplitCaps> split = std::make_unique<IvsSplitCaps>();
    std::unique_ptr<IvsSceneCaps> sceneCaps = std::make_unique<IvsSceneCaps>();
    QRuleConfigDialog dialog;
    QIvsVideoOperator video;
    QWidget window;
    Page* page = nullptr;

protected:
    // The dome logged in and its traffic capabilities read; the host goes on only when that holds.
    DomePageHost() : video(1)
    {
        login = LoginDome();
        m_capsRead = ReadTrafficCaps(sdk, login, caps.get(), sceneCaps.get(), split.get());
    }

    ~DomePageHost()
    {
        if (login > 0)
            NetSdk_Logout(login);
    }

    bool CapsRead() const { return m_capsRead; }

    // The page as the editor's form loader builds it in the window, the named canvases at kCanvas.
    bool BuildPage(const QString& formsDir, const char* className, const char* objectName,
                   std::initializer_list<const char*> canvases)
    {
        QIvsUiLoader loader;
        loader.SetUiPath(formsDir);
        page = qobject_cast<Page*>(
            loader.createWidget(QLatin1String(className), &window, QLatin1String(objectName)));
        if (!page)
            return false;
        window.resize(1300, 800);
        page->resize(1300, 800);
        FixCanvasSizes(page, canvases, normalpage::kCanvas);
        return true;
    }

    // The video of the dome's channel, opened on the first load only (as the editor keeps it open), then
    // handed to the page.
    void OpenVideo()
    {
        if (!m_videoOpen) {
            video.OpenVideo(login, 0, nullptr, 0, false);
            m_videoOpen = true;
        }
        page->OpenVideo();
    }

    // What the editor does with the page as it closes: the page cleared, the video closed, the page gone.
    void ClosePage()
    {
        if (page)
            page->ClearConfigUI();
        CloseDomeVideo(video);
        delete page;
        page = nullptr;
    }

private:
    bool m_capsRead = false;
    bool m_videoOpen = false;
};

} // namespace domesite
