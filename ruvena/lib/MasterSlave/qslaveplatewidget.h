#pragma once
// The page a master-slave traffic editor shows for a slave dome's channel: one detect region for plate
// recognition on the slave's video and the plate hint, the province a plate is taken to begin with when its
// first character cannot be read. It owns no records: the host hands in its own records and its slave video
// operator, and writes the records to the device itself.
#include <QString>
#include <QWidget>

#include "Drawing/qshapeoperator.h"

class QComboBox;
class QDrawWidget;
class QIvsVideoOperator;
class QShapeRegion;
struct IvsAnalyseCaps;
struct IvsAnalyseGlobal;
struct IvsAnalyseModule;
struct IvsPoint;

class QSlavePlateWidget : public QWidget
{
    Q_OBJECT

public:
    explicit QSlavePlateWidget(QWidget* parent = nullptr);
    ~QSlavePlateWidget() override;

    // The form from the directory, then its set-up and the style sheet.
    void InitView(const QString& uiDir, const QString& styleSheet);
    // True once the form and its bound children exist; the host's calls do nothing before.
    bool CheckUI() const;

    void SetCapsRecord(const IvsAnalyseCaps* caps);
    void SetGlobalRecord(IvsAnalyseGlobal* global);
    void SetModuleRecord(IvsAnalyseModule* module);
    // The host's slave operator, not owned: the page's canvas becomes one of its windows.
    void SetVideoOperator(QIvsVideoOperator* videoOperator);

    void ShowVideo();
    void ShowConfig();
    void ClearUI();
    bool CheckDetect();
    void GetSceneFromUI(IvsAnalyseGlobal* global);
    void GetModuleFromUI(IvsAnalyseModule* module);

    // What the page holds (tests).
    QShapeOperator* DetectShapeOperator() { return &m_detectOperator; }
    QShapeRegion* DetectRegion() const { return m_pDetectRegion; }

public slots:
    void on_m_btnAddDetect_clicked();
    void on_m_btnRedrawDetect_clicked();
    void on_m_btnDeleteDetect_clicked();

private:
    bool LoadUI(const QString& uiDir);
    void InitUI();
    void AddDetectRegion(const IvsPoint* points, int count);
    int MaxRegionPoints() const;

    QWidget* m_form = nullptr;
    QDrawWidget* m_videoWidget_Detect = nullptr;
    QComboBox* m_cmbPlateHints = nullptr;
    QShapeOperator m_detectOperator;
    QIvsVideoOperator* m_pVideoOperator = nullptr;
    const IvsAnalyseCaps* m_pCaps = nullptr;
    IvsAnalyseGlobal* m_pGlobal = nullptr;
    IvsAnalyseModule* m_pModule = nullptr;
    QShapeRegion* m_pDetectRegion = nullptr;
};
