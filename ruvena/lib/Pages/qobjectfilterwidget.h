#pragma once
// The editor of one object size filter: which detected objects are too small or too large to count, by
// size, by area and by width-to-height ratio. In metric mode the limits are typed in (they need a scene
// calibration); in the pixel modes they are drawn over the live video as double rectangles (outer = largest
// object, inner = smallest) and a ratio cross. Form "QObjectFilterWidget.ui" of the form folder; a host's
// form names the class and the loader builds and initialises it. The widget holds one filter record and
// fills it from the screen on demand (GetObjectFilter).
#include <QList>
#include <QString>
#include <QWidget>

#include "Drawing/qshapeoperator.h"
#include "Vudeve/ivsobjectfilter.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QDrawWidget;
class QLabel;
class QMouseEvent;
class QPushButton;
class QRadioButton;
class QShapeDRectangular;
class QShapeRatio;
class QTabWidget;
struct IvsSceneCaps;

class QObjectFilterWidget : public QWidget {
    Q_OBJECT
public:
    // Rectangles per list in calibrated pixel mode (pixel mode keeps one).
    static constexpr int kMaxCalibratedRects = 3;

    explicit QObjectFilterWidget(QWidget* parent = nullptr);
    ~QObjectFilterWidget() override;

    // LoadUI, and when the form is complete the style and InitUI.
    void InitView(const QString& uiDir, const QString& styleSheet);
    // Loads the form afresh (an earlier one is deleted); true when every bound child is there, and only then
    // are the slots connected.
    bool LoadUI(const QString& uiDir);
    bool CheckUI() const;
    void InitUI();

    // Custom mode: the filter of one rule, with the global/custom choice and the title as a back control.
    void SetCustomMode(bool custom);
    bool IsCustomMode() const { return m_bCustom; }
    // The measure modes the scene offers; the area and ratio tabs only when they are supported.
    void SetCapabilities(bool areaRatioSupported, const IvsSceneCaps* sceneCaps);

    void SetObjectFilter(const IvsObjectFilter& filter);
    IvsObjectFilter GetObjectFilter();
    void ShowObjectFilter();
    // False (after a warning) while a shape is unfinished or the limits contradict each other.
    bool CheckFilterShapes();

    QDrawWidget* GetVideoWidget() const { return m_videoWidget_ObjFilter; }
    QShapeOperator* GetShapeOperator() { return &m_shapeOperator; }
    QCheckBox* GetPlayPauseButton() const { return m_ckPlayPauseObjFilter; }

    // The shapes the widget holds (for its hosts and tests).
    const QList<QShapeDRectangular*>& GetSizeRects() const { return m_sizeRects; }
    const QList<QShapeDRectangular*>& GetAreaRects() const { return m_areaRects; }
    QShapeRatio* GetRatioShape() const { return m_pRatioShape; }

    // Run whenever the tab widget's current page changes (connected to its currentChanged in LoadUI; the
    // tab widget reports an index, so no connection by name could reach it) and by ShowObjectFilter.
    void on_m_tabFilterWidget_currentChanged(QWidget* currentTab);

signals:
    // The operator leaves this filter's page: true from the title (custom filter kept), false from "global".
    void BackControlClicked(bool bCustom);

public slots:
    void on_m_rdGlobal_clicked();
    void on_m_cmbMeasureMode_currentIndexChanged(int index);
    void on_m_btnDrawSize_clicked();
    void on_m_btnClearSize_clicked();
    void on_m_btnDrawArea_clicked();
    void on_m_btnClearArea_clicked();
    void on_m_btnDrawRatio_clicked();
    void on_m_btnClearRatio_clicked();
    void on_m_ckSizeEnable_stateChanged(int state);
    void on_m_ckAreaEnable_stateChanged(int state);
    void on_m_ckRatioEnable_stateChanged(int state);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int CurrentMeasureMode() const;
    void ResetFilterParts();
    void FillSizePart(int mode);
    void FillAreaPart(int mode);
    void FillRatioPart();
    void ShowSizePart(int mode);
    void ShowAreaPart(int mode);
    void ShowRatioPart();
    void ShowMetricInputs(bool metric);

    void AddFilterRect(QList<QShapeDRectangular*>& list, const int centre[2], const float outer[2],
                       const float inner[2]);
    // Appends shape; from the second one on, a rectangle keeps the first one's proportions.
    void AppendRect(QList<QShapeDRectangular*>& list, QShapeDRectangular* shape);
    void AddNewRect(QList<QShapeDRectangular*>& list);
    void DeleteRects(QList<QShapeDRectangular*>& list);
    void DeleteRatioShape();
    void DrawRects(QList<QShapeDRectangular*>& list);
    void DrawRatio();
    void RedrawCurrent();
    void StopUnfinished(QList<QShapeDRectangular*>& list);
    void ShowTabShapes(QWidget* tab);
    void ShowSizeTab();
    bool WarnWhileDrawing();
    bool IsOverTitle(QMouseEvent* event) const;

    QWidget* m_form = nullptr;
    QDrawWidget* m_videoWidget_ObjFilter = nullptr;
    QCheckBox* m_ckPlayPauseObjFilter = nullptr;
    QLabel* m_labObjTitle = nullptr;
    QWidget* m_widObjRadioBG = nullptr;
    QRadioButton* m_rdGlobal = nullptr;
    QRadioButton* m_rdCustom = nullptr;
    QComboBox* m_cmbMeasureMode = nullptr;
    QTabWidget* m_tabFilterWidget = nullptr;
    QWidget* m_sizeFilterWidget = nullptr;
    QWidget* m_areaFilterWidget = nullptr;
    QWidget* m_ratioFilterWidget = nullptr;
    QCheckBox* m_ckSizeEnable = nullptr;
    QCheckBox* m_ckAreaEnable = nullptr;
    QCheckBox* m_ckRatioEnable = nullptr;
    QRadioButton* m_rdLength = nullptr;
    QRadioButton* m_rdWidthHeight = nullptr;
    QRadioButton* m_rdArea = nullptr;
    QWidget* m_widMetricSize = nullptr;
    QWidget* m_widMetricArea = nullptr;
    QDoubleSpinBox* m_dspMinHeight = nullptr;
    QDoubleSpinBox* m_dspMinWidth = nullptr;
    QDoubleSpinBox* m_dspMaxHeight = nullptr;
    QDoubleSpinBox* m_dspMaxWidth = nullptr;
    QDoubleSpinBox* m_dspMinArea = nullptr;
    QDoubleSpinBox* m_dspMaxArea = nullptr;
    QPushButton* m_btnDrawSize = nullptr;
    QPushButton* m_btnClearSize = nullptr;
    QPushButton* m_btnDrawArea = nullptr;
    QPushButton* m_btnClearArea = nullptr;

    QShapeOperator m_shapeOperator;
    QList<QShapeDRectangular*> m_sizeRects;
    QList<QShapeDRectangular*> m_areaRects;
    QShapeRatio* m_pRatioShape = nullptr;
    IvsObjectFilter m_filter;
    bool m_bCustom = false;
    bool m_bAreaRatioSupported = true;
    bool m_bTitlePressed = false;
    QWidget* m_prevTab = nullptr;
    // Off while the widget rebuilds the tabs itself: the tab handler then does nothing.
    bool m_bTabGuard = true;
};
