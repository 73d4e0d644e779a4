#pragma once

#include <QByteArray>

class IvsAnalyseConfigSet;
class QATMConfigWidget;
class QComboBox;
class QFaceConfigWidget;
class QIIvsBaseConfigWidget;
class QIvsVideoOperator;
class QNormalConfigWidget;
class QRuleConfigDialog;
class QStackedWidget;
class QWidget;
struct IvsAnalyseCaps;
struct IvsSceneCaps;
struct IvsSplitCaps;

// The scene side of a scenario editor's form: the scene-type combo and, in a stack, the three pages of which
// the scene type picks one ("ATM" the ATM page, "FaceDetection" the face page, any other key the general
// rules page; case-sensitive). Every page-dependent step of the editor goes through here, to the page of the
// scene key it is given. The pages belong to the form; this only finds and drives them.
class IvsScenePages
{
public:
    enum class Page { Normal, ATM, Face };
    static Page PageOf(const QByteArray& sceneKey);

    // The children of a loaded form found by their names; all null for none.
    void Bind(QWidget* form);
    // The combo, the stack and the three pages exist and each page's form is complete.
    bool CheckUI() const;

    QComboBox* SceneCombo() const { return m_cmbSceneType; }
    QStackedWidget* Stack() const { return m_stackedConfigWidget; }
    QNormalConfigWidget* NormalPage() const { return m_wNormalConfigPage; }
    QATMConfigWidget* ATMPage() const { return m_wATMConfigPage; }
    QFaceConfigWidget* FacePage() const { return m_wFaceConfigPage; }

    // Each page gets the records (in the order general, ATM, face) and the rule dialog, and its result signal
    // is passed on as the editor's.
    void Wire(QIIvsBaseConfigWidget* editor, IvsAnalyseCaps* caps, IvsSplitCaps* splitCaps, IvsSceneCaps* sceneCaps,
              IvsAnalyseConfigSet& config, QRuleConfigDialog* dialog);
    void SetVideoOperator(QIvsVideoOperator* video);

    void ClearConfigUI();
    void ResetUI();
    // The page's capability step after a load or a scene change.
    void UpdateConfigUI(const QByteArray& sceneKey);
    // The page made current in the stack and filled.
    void ShowScene(const QByteArray& sceneKey, long login, int channel);
    bool CheckConfig(const QByteArray& sceneKey);
    // The page's controls into the global, module and rule records, in that order.
    void GetConfigFromUI(const QByteArray& sceneKey, IvsAnalyseConfigSet& config);
    // The page shows its own video window.
    void OpenVideo(const QByteArray& sceneKey);

    // The capability entry whose scene key equals key (exact bytes) copied into current; false, current left
    // as it was, when none has that key.
    static bool SelectSceneCaps(const IvsAnalyseCaps& caps, const QByteArray& key, IvsSceneCaps* current);

private:
    QComboBox* m_cmbSceneType = nullptr;
    QStackedWidget* m_stackedConfigWidget = nullptr;
    QNormalConfigWidget* m_wNormalConfigPage = nullptr;
    QATMConfigWidget* m_wATMConfigPage = nullptr;
    QFaceConfigWidget* m_wFaceConfigPage = nullptr;
};
