/*
 * Routes the steps of a scenario editor to one of three form pages, chosen anew from the scene key
 * at each call, so no current page is remembered here. Bind finds the widgets, CheckUI proves them
 * usable, and Wire then hands the pages the editor's shared records and rule dialog. Clearing,
 * resetting and the video operator go to all three pages; showing, checking and reading back go to
 * the one the key picks. Apart from Bind and CheckUI, the methods that drive pages use the
 * pointers unchecked, so CheckUI must have given true first.
 */
#include "Editors/ivsscenepages.h"

#include <QComboBox>
#include <QStackedWidget>

#include "Editors/ivsanalyseconfigset.h"
#include "Editors/qiivsbaseconfigwidget.h"
#include "Pages/qatmconfigwidget.h"
#include "Pages/qfaceconfigwidget.h"
#include "Pages/qnormalconfigwidget.h"
#include "Records/ivsscenecaps.h"
#include "netsdk/ivsanalysecaps.h"

// Any key without a page of its own falls to the normal page, the empty key and "atm" in small
// letters included, so there is always a page to drive.
IvsScenePages::Page IvsScenePages::PageOf(const QByteArray& sceneKey)
{
    if (sceneKey == "ATM")
        return Page::ATM;
    if (sceneKey == "FaceDetection")
        return Page::Face;
    return Page::Normal;
}

// Starting from a fresh object drops the pointers into the former form, so a child that the new
// form lacks ends up null and not dangling. findChild also gives null when the name matches but
// the widget class differs, which CheckUI then reports.
void IvsScenePages::Bind(QWidget* form)
{
    *this = IvsScenePages();
    if (!form)
        return;
    m_cmbSceneType = form->findChild<QComboBox*>(QStringLiteral("m_cmbSceneType"));
    m_stackedConfigWidget = form->findChild<QStackedWidget*>(QStringLiteral("m_stackedConfigWidget"));
    m_wNormalConfigPage = form->findChild<QNormalConfigWidget*>(QStringLiteral("m_wNormalConfigPage"));
    m_wATMConfigPage = form->findChild<QATMConfigWidget*>(QStringLiteral("m_wATMConfigPage"));
    m_wFaceConfigPage = form->findChild<QFaceConfigWidget*>(QStringLiteral("m_wFaceConfigPage"));
}

bool IvsScenePages::CheckUI() const
{
    // The pointers are tested before the pages are asked, since the && chain stops at the first
    // null.
    return m_cmbSceneType && m_stackedConfigWidget && m_wNormalConfigPage && m_wATMConfigPage && m_wFaceConfigPage
           && m_wNormalConfigPage->CheckUI() && m_wATMConfigPage->CheckUI() && m_wFaceConfigPage->CheckUI();
}

void IvsScenePages::Wire(QIIvsBaseConfigWidget* editor, IvsAnalyseCaps* caps, IvsSplitCaps* splitCaps,
                         IvsSceneCaps* sceneCaps, IvsAnalyseConfigSet& config, QRuleConfigDialog* dialog)
{
    // A generic lambda serves the three page classes through methods of the same name; the
    // concrete type is needed again below to name the page's own signal. All pages get the same
    // record pointers, so what one page writes is what the others and the save see.
    auto wire = [&](auto* page) {
        page->SetCapabilities(caps, splitCaps, sceneCaps);
        page->SetGlobalConfig(config.Global());
        page->SetModuleConfig(config.Module());
        page->SetRuleConfig(config.Rules());
        page->SetRuleConfigDialog(dialog);
        using PageType = std::remove_pointer_t<decltype(page)>;
        // A second Wire on the same pages would connect the signal twice and deliver each result
        // twice; a newly loaded form brings new pages and starts clean.
        QObject::connect(page, &PageType::IvsConfigResult, editor, &QIIvsBaseConfigWidget::IvsConfigResult);
    };
    wire(m_wNormalConfigPage);
    wire(m_wATMConfigPage);
    wire(m_wFaceConfigPage);
}

void IvsScenePages::SetVideoOperator(QIvsVideoOperator* video)
{
    m_wNormalConfigPage->SetVideoOperator(video);
    m_wATMConfigPage->SetVideoOperator(video);
    m_wFaceConfigPage->SetVideoOperator(video);
}

void IvsScenePages::ClearConfigUI()
{
    m_wNormalConfigPage->ClearConfigUI();
    m_wATMConfigPage->ClearConfigUI();
    m_wFaceConfigPage->ClearConfigUI();
}

void IvsScenePages::ResetUI()
{
    m_wNormalConfigPage->ResetUI();
    m_wATMConfigPage->ResetUI();
    m_wFaceConfigPage->ResetUI();
}

// The pages name this step differently: the ATM and normal pages do it in UpdateCapabilityUI, the
// face page in UpdateConfigUI. For the first two, UpdateConfigUI is the filling step that
// ShowScene runs.
void IvsScenePages::UpdateConfigUI(const QByteArray& sceneKey)
{
    switch (PageOf(sceneKey)) {
    case Page::ATM: m_wATMConfigPage->UpdateCapabilityUI(); break;
    case Page::Face: m_wFaceConfigPage->UpdateConfigUI(); break;
    case Page::Normal: m_wNormalConfigPage->UpdateCapabilityUI(); break;
    }
}

void IvsScenePages::ShowScene(const QByteArray& sceneKey, long login, int channel)
{
    switch (PageOf(sceneKey)) {
    case Page::ATM:
        m_stackedConfigWidget->setCurrentWidget(m_wATMConfigPage);
        m_wATMConfigPage->UpdateConfigUI();
        break;
    case Page::Face:
        m_stackedConfigWidget->setCurrentWidget(m_wFaceConfigPage);
        m_wFaceConfigPage->ShowCurrentScene();
        break;
    case Page::Normal:
        m_stackedConfigWidget->setCurrentWidget(m_wNormalConfigPage);
        // The normal page is the one given the login and channel, and it gets them before it is
        // filled.
        m_wNormalConfigPage->SetDeviceInfo(login, channel);
        m_wNormalConfigPage->UpdateConfigUI();
        break;
    }
}

bool IvsScenePages::CheckConfig(const QByteArray& sceneKey)
{
    switch (PageOf(sceneKey)) {
    case Page::ATM: return m_wATMConfigPage->CheckConfig();
    case Page::Face: return m_wFaceConfigPage->CheckConfig();
    // The normal case leaves the switch for the return below it, so the function has a return on
    // every path.
    case Page::Normal: break;
    }
    return m_wNormalConfigPage->CheckConfig();
}

// Call it after CheckConfig has accepted the page: the controls' values go straight over the
// shared records that the next save sends.
void IvsScenePages::GetConfigFromUI(const QByteArray& sceneKey, IvsAnalyseConfigSet& config)
{
    switch (PageOf(sceneKey)) {
    case Page::ATM:
        m_wATMConfigPage->GetGlobalConfigFromUI(config.Global());
        m_wATMConfigPage->GetModuleConfigFromUI(config.Module());
        m_wATMConfigPage->GetRuleConfigFromUI(config.Rules());
        break;
    case Page::Face:
        m_wFaceConfigPage->GetGlobalConfig(config.Global());
        m_wFaceConfigPage->GetModuleConfig(config.Module());
        m_wFaceConfigPage->GetRuleConfig(config.Rules());
        break;
    case Page::Normal:
        m_wNormalConfigPage->GetGlobalConfigFromUI(config.Global());
        m_wNormalConfigPage->GetModuleConfigFromUI(config.Module());
        m_wNormalConfigPage->GetRuleConfigFromUI(config.Rules());
        break;
    }
}

void IvsScenePages::OpenVideo(const QByteArray& sceneKey)
{
    switch (PageOf(sceneKey)) {
    case Page::ATM: m_wATMConfigPage->OpenVideo(); break;
    case Page::Face: m_wFaceConfigPage->ShowVideoWindow(); break;
    case Page::Normal: m_wNormalConfigPage->OpenVideo(); break;
    }
}

bool IvsScenePages::SelectSceneCaps(const IvsAnalyseCaps& caps, const QByteArray& key, IvsSceneCaps* current)
{
    return FindSceneCaps(caps, key, current);
}
