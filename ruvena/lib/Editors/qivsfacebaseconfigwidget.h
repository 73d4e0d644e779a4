#pragma once
// What the three face scenario editors share. Each is the face-detection half (detection rectangle, face
// size, accuracy and sensitivity over the live video), the face-recognition half (similarity, most
// candidates), or both: this class loads its form, shows, checks, copies and saves the halves it has, the
// detection half first. A subclass names its form and its halves.
#include <memory>

#include "Editors/qiivsbaseconfigwidget.h"
#include "Editors/qivsfaceconfigwidget_detectpart.h"
#include "Editors/qivsfaceconfigwidget_recognitionpart.h"

class QCheckBox;
class QDrawWidget;
class QSlider;
class QSpinBox;
class QTabWidget;

class QIvsFaceBaseConfigWidget : public QIIvsBaseConfigWidget
{
    Q_OBJECT
public:
    // What an editor of the family is: its form and its halves.
    struct Kind
    {
        const char* formFile;
        bool detect;
        bool recognition;
        // Apply is refused for a shape left incomplete too, not only while one is being drawn.
        bool incompleteBlocksApply;
    };

    ~QIvsFaceBaseConfigWidget() override;

    bool CheckUI() override;

    // What the editor holds (tests); null for a half the editor does not have.
    QIvsFaceDetectPart* DetectPart() { return m_detect.get(); }
    QIvsFaceRecognitionPart* RecognitionPart() { return m_recognition.get(); }

protected:
    QIvsFaceBaseConfigWidget(const Kind& kind, QWidget* parent);

    void InitMembers() override;
    bool LoadUI(QString uiDir) override;
    void InitUI() override;
    bool LoadConfig() override;
    void ClearConfigUI() override;
    void ShowCurrentScene() override;
    bool CheckConfig() override;
    void GetConfigFromUI() override;
    bool SaveConfig() override;
    void CreateVideoOperators() override;
    void OpenVideo() override;

    // The draw and delete buttons of the detection half; the editors that have them connect them by name.
    void DrawDetect();
    void DeleteDetect();
    void DrawSize();
    void DeleteSize();

    // Both halves only: one tab each.
    QTabWidget* m_tabMainWidget = nullptr;

private:
    // The device's records of the halves read (loading) or written, the detection half first; false at the
    // first that fails.
    bool TransferHalves(bool loading);

    const Kind m_kind;
    QDrawWidget* m_videoWidget_FaceDetect = nullptr;
    QCheckBox* m_ckPlayPauseDetect = nullptr;
    QSlider* m_hsDetectionAccuracy = nullptr;
    QSlider* m_hsSensitivity = nullptr;
    QSpinBox* m_spSimilarity = nullptr;
    QSpinBox* m_spMaxCandidate = nullptr;
    std::unique_ptr<QIvsFaceDetectPart> m_detect;
    std::unique_ptr<QIvsFaceRecognitionPart> m_recognition;
};
