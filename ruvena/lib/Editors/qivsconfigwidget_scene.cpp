#include "Editors/qivsconfigwidget.h"

#include <QComboBox>

#include "Vudeve/ivsmessage.h"
#include "Vudeve/ivsnames.h"
#include "netsdk/ivsanalysecaps.h"

// The scene list, the page of the current scene, a scene chosen by the operator, and the background redraw.

namespace {
constexpr int kModuleStateWaitMs = 1000;
} // namespace

void QIvsConfigWidget::FillSceneTypeList()
{
    QComboBox* scenes = m_pages.SceneCombo();
    m_bSceneListReady = false;
    scenes->clear();
    const int count = qBound(0, int(m_caps->nSceneTypeCount), int(kIvsMaxSceneTypes));
    for (int i = 0; i < count; ++i) {
        const char* key = m_caps->szSceneTypes[i];
        const QByteArray name(key, int(qstrnlen(key, sizeof m_caps->szSceneTypes[i])));
        scenes->addItem(TranslateSceneType(name.constData()), QString::fromLocal8Bit(name));
    }
    m_bSceneListReady = true;
}

bool QIvsConfigWidget::SelectSceneCaps(const QByteArray& sceneKey)
{
    return IvsScenePages::SelectSceneCaps(*m_caps, sceneKey, m_sceneCaps.get());
}

void QIvsConfigWidget::ShowCurrentScene()
{
    m_bSceneListReady = false;
    QComboBox* scenes = m_pages.SceneCombo();
    const int index = scenes->findData(SceneKey(), Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0) {
        m_bSceneListReady = true;
        return;
    }
    scenes->setCurrentIndex(index);
    m_bSceneListReady = true;
    m_pages.ShowScene(CurrentKey(), long(m_login), m_channel);
}

void QIvsConfigWidget::on_m_cmbSceneType_currentIndexChanged(int index)
{
    if (!m_bSceneListReady || !CheckUI())
        return;
    const QByteArray key = m_pages.SceneCombo()->itemData(index).toString().toLocal8Bit();
    ClearConfigUI();
    ResetUI();
    // A fresh configuration of the new scene, with no rules; it reaches the device only on Apply or Save.
    m_config.ResetToScene(key);
    SelectSceneCaps(m_config.SceneKey());
    UpdateConfigUI();
    ShowCurrentScene();
    m_pages.OpenVideo(CurrentKey());
}

void QIvsConfigWidget::on_m_btnRedrawBG_clicked()
{
    if (DeviceSdk().SetModuleState(long(m_login), m_channel, 1, -1, kModuleStateWaitMs))
        ShowIvsMessage(1, tr("Redraw Background Success!"), nullptr);
    else
        ShowIvsMessage(2, tr("Redraw Background Failed!"), nullptr);
}
