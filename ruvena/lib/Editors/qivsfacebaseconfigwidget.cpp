#include "Editors/qivsfacebaseconfigwidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QListView>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "Drawing/qdrawwidget.h"
#include "Drawing/qivsvideooperator.h"

namespace {
constexpr int kModuleItem = 10;
constexpr int kRuleItem = 11;
} // namespace

QIvsFaceBaseConfigWidget::QIvsFaceBaseConfigWidget(const Kind& kind, QWidget* parent)
    : QIIvsBaseConfigWidget(parent)
    , m_kind(kind)
{
    if (m_kind.detect)
        m_detect = std::make_unique<QIvsFaceDetectPart>();
    if (m_kind.recognition) {
        m_recognition = std::make_unique<QIvsFaceRecognitionPart>();
        connect(m_recognition.get(), &QIvsFaceRecognitionPart::IvsConfigResult, this,
                &QIIvsBaseConfigWidget::IvsConfigResult);
    }
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    QVBoxLayout* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QIvsFaceBaseConfigWidget::InitMembers();
}

QIvsFaceBaseConfigWidget::~QIvsFaceBaseConfigWidget()
{
    // The load task and the video's draw callback use the halves, which go before the base.
    ClosePlayRegion();
    CloseVideo();
    QIvsFaceBaseConfigWidget::ClearConfigUI();
}

void QIvsFaceBaseConfigWidget::InitMembers()
{
    // The base set up its own members in its constructor.
    m_tabMainWidget = nullptr;
    m_videoWidget_FaceDetect = nullptr;
    m_ckPlayPauseDetect = nullptr;
    m_hsDetectionAccuracy = m_hsSensitivity = nullptr;
    m_spSimilarity = m_spMaxCandidate = nullptr;
    if (m_detect)
        m_detect->Clear();
    if (m_recognition)
        m_recognition->Clear();
    // One load and one save step per half.
    const int steps = int(m_kind.detect) + int(m_kind.recognition);
    m_loadDialog.setRange(0, steps);
    m_saveDialog.setRange(0, steps);
}

bool QIvsFaceBaseConfigWidget::CheckUI()
{
    if (!m_form || !m_cmbChls)
        return false;
    if (m_detect && !(m_videoWidget_FaceDetect && m_ckPlayPauseDetect && m_hsDetectionAccuracy && m_hsSensitivity))
        return false;
    if (m_recognition && !(m_spSimilarity && m_spMaxCandidate))
        return false;
    return !(m_detect && m_recognition) || m_tabMainWidget;
}

bool QIvsFaceBaseConfigWidget::LoadUI(QString uiDir)
{
    if (m_form && CheckUI())
        ClearConfigUI();
    DropForm();
    InitMembers();

    if (!LoadForm(uiDir, QLatin1String(m_kind.formFile)))
        return false;
    if (m_detect && m_recognition)
        m_tabMainWidget = m_form->findChild<QTabWidget*>(QStringLiteral("m_tabMainWidget"));
    if (m_detect) {
        m_videoWidget_FaceDetect = m_form->findChild<QDrawWidget*>(QStringLiteral("m_videoWidget_FaceDetect"));
        m_ckPlayPauseDetect = m_form->findChild<QCheckBox*>(QStringLiteral("m_ckPlayPauseDetect"));
        m_hsDetectionAccuracy = m_form->findChild<QSlider*>(QStringLiteral("m_hsDetectionAccuracy"));
        m_hsSensitivity = m_form->findChild<QSlider*>(QStringLiteral("m_hsSensitivity"));
        m_detect->Bind(m_videoWidget_FaceDetect, m_hsDetectionAccuracy, m_hsSensitivity);
    }
    if (m_recognition) {
        m_spSimilarity = m_form->findChild<QSpinBox*>(QStringLiteral("m_spSimilarity"));
        m_spMaxCandidate = m_form->findChild<QSpinBox*>(QStringLiteral("m_spMaxCandidate"));
        m_recognition->Bind(m_spSimilarity, m_spMaxCandidate);
    }
    if (!CheckUI())
        return false;
    QMetaObject::connectSlotsByName(this);
    return true;
}

void QIvsFaceBaseConfigWidget::InitUI()
{
    CreateVideoOperators();
    if (m_detect)
        m_detect->InitSliders();
    if (m_recognition)
        m_recognition->InitSpinBoxes();
    if (m_cmbChls)
        m_cmbChls->setView(new QListView(m_cmbChls));
}

bool QIvsFaceBaseConfigWidget::LoadConfig()
{
    return TransferHalves(true);
}

bool QIvsFaceBaseConfigWidget::SaveConfig()
{
    return TransferHalves(false);
}

bool QIvsFaceBaseConfigWidget::TransferHalves(bool loading)
{
    CIvsDeviceSdk& sdk = DeviceSdk();
    const long login = long(m_login);
    int step = 0;
    if (m_detect) {
        SetCurrentInfoState(kModuleItem, loading, step++);
        if (!(loading ? m_detect->Load(sdk, login, m_channel) : m_detect->Save(sdk, login, m_channel)))
            return false;
    }
    if (m_recognition) {
        SetCurrentInfoState(kRuleItem, loading, step++);
        if (!(loading ? m_recognition->Load(sdk, login, m_channel) : m_recognition->Save(sdk, login, m_channel)))
            return false;
    }
    return true;
}

void QIvsFaceBaseConfigWidget::ClearConfigUI()
{
    m_ready = false;
    if (m_detect)
        m_detect->Clear();
    if (m_recognition)
        m_recognition->Clear();
    m_ready = true;
}

void QIvsFaceBaseConfigWidget::ShowCurrentScene()
{
    if (m_detect)
        m_detect->Show();
    if (m_recognition)
        m_recognition->Show(parentWidget());
}

bool QIvsFaceBaseConfigWidget::CheckConfig()
{
    return !m_detect || m_detect->Check(m_kind.incompleteBlocksApply, parentWidget());
}

void QIvsFaceBaseConfigWidget::GetConfigFromUI()
{
    if (m_detect)
        m_detect->CopyFromUI();
    if (m_recognition)
        m_recognition->CopyFromUI();
}

void QIvsFaceBaseConfigWidget::CreateVideoOperators()
{
    if (!m_detect || !CheckUI())
        return;
    auto* video = new QIvsVideoOperator(1);
    m_videoOperators.append(video);
    video->AddVideoWindow(m_videoWidget_FaceDetect, m_detect->Operator(), m_ckPlayPauseDetect);
    m_videoWidget_FaceDetect->SetShapeOperator(m_detect->Operator());
    m_ckPlayPauseDetect->setProperty("PlayPause", true);
    ConnectVideoOperators();
}

void QIvsFaceBaseConfigWidget::OpenVideo()
{
    for (QIvsVideoOperator* video : qAsConst(m_videoOperators))
        video->OpenVideo(m_login, m_channel, reinterpret_cast<CSonaPlayer*>(PlayerHandle(m_channel)), 0, true);
}

void QIvsFaceBaseConfigWidget::DrawDetect()
{
    if (m_detect)
        m_detect->DrawDetect(parentWidget());
}

void QIvsFaceBaseConfigWidget::DeleteDetect()
{
    if (m_detect)
        m_detect->DeleteDetect();
}

void QIvsFaceBaseConfigWidget::DrawSize()
{
    if (m_detect)
        m_detect->DrawSize(parentWidget());
}

void QIvsFaceBaseConfigWidget::DeleteSize()
{
    if (m_detect)
        m_detect->DeleteSize();
}
